#include "platform/format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace sw {

namespace {

// `text` with spaces before it up to `width` characters; made at its final size at once.
std::string PadLeft(std::string_view text, int width) {
  const std::size_t pad = width > 0 && text.size() < static_cast<std::size_t>(width)
                              ? static_cast<std::size_t>(width) - text.size()
                              : 0;
  std::string padded(pad + text.size(), ' ');
  text.copy(padded.data() + pad, text.size());
  return padded;
}

constexpr int kShortDecimals = 9;
constexpr std::uint64_t kPowersOfTen[kShortDecimals + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The digits of a finite value rounded to `decimals` (at most kShortDecimals) decimals, as a whole
// number, when they fit in 64 bits, worked out exactly: the value is m x 2^e, so its digits are
// m x 10^decimals x 2^e rounded to a whole number, halves to even, as printf rounds. False when
// the value needs the general conversion.
bool ShortDigits(double value, int decimals, std::uint64_t& digits) {
  // Below 9 x 10^18 / 10^decimals the rounded digits fit in 64 bits.
  static constexpr double kLimits[kShortDecimals + 1] = {9e18, 9e17, 9e16, 9e15, 9e14,
                                                         9e13, 9e12, 9e11, 9e10, 9e9};
  if (decimals > kShortDecimals || !(std::fabs(value) < kLimits[decimals])) return false;
    // The value's bits: 52 of fraction below 11 of exponent.
#if defined(__cpp_lib_bit_cast)
  const auto bits = std::bit_cast<std::uint64_t>(value);
#else
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
#endif
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = (biased == 0 ? 1 : biased) - 1075;  // |value| = mantissa x 2^shift
  using Wide = unsigned __int128;
  digits = 0;
  if (shift < 0 && shift > -64 && decimals <= 3) {
    // The same in 64 bits, where the product fits (below 2^53 x 10^3) and the shift is short:
    // most printed figures.
    const int k = -shift;
    const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
    const std::uint64_t whole = scaled >> k;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << k) - 1);
    const std::uint64_t half = std::uint64_t{1} << (k - 1);
    digits = whole;
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    return true;
  }
  const Wide scaled = static_cast<Wide>(mantissa) * kPowersOfTen[decimals];  // below 2^83
  if (shift >= 0) {
    digits = static_cast<std::uint64_t>(scaled << shift);  // fits: the value is below the limit
  } else if (shift > -100) {
    const int k = -shift;
    const Wide whole = scaled >> k;
    const Wide rest = scaled - (whole << k);
    const Wide half = Wide{1} << (k - 1);
    digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
  }  // else below 2^-17 x 10^-decimals: rounds to 0
  return true;
}

// The digits at `out` as a fixed-point text with Decimals decimals (a constant, so that the
// divisions are multiplications); gives its end.
template <int Decimals>
char* FixedText(char* out, std::uint64_t digits) {
  constexpr std::uint64_t kPower = kPowersOfTen[Decimals];
  out = PutDecimal(out, digits / kPower);
  if constexpr (Decimals > 0) {
    *out++ = '.';
    // The decimals, zeros first, two a step from the last.
    auto rest = static_cast<std::uint32_t>(digits % kPower);
    int i = Decimals;
    for (; i >= 2; i -= 2) {
      std::memcpy(out + i - 2, kDigitPairs + 2 * (rest % 100), 2);
      rest /= 100;
    }
    if (i == 1) out[0] = static_cast<char>('0' + rest);
    out += Decimals;
  }
  return out;
}

// The fixed-point text of a finite value whose digits ShortDigits works out. Gives the end of
// the text, or nullptr when the value needs the general conversion.
char* ShortFixed(char* out, double value, int decimals) {
  std::uint64_t digits = 0;
  if (!ShortDigits(value, decimals, digits)) return nullptr;
  if (std::signbit(value) && digits != 0) *out++ = '-';  // never a negative zero
  switch (decimals) {
    case 0:
      return FixedText<0>(out, digits);
    case 1:
      return FixedText<1>(out, digits);
    case 2:
      return FixedText<2>(out, digits);
    case 3:
      return FixedText<3>(out, digits);
    case 4:
      return FixedText<4>(out, digits);
    case 5:
      return FixedText<5>(out, digits);
    case 6:
      return FixedText<6>(out, digits);
    case 7:
      return FixedText<7>(out, digits);
    case 8:
      return FixedText<8>(out, digits);
    default:
      return FixedText<9>(out, digits);  // ShortDigits takes at most kShortDecimals
  }
}

}  // namespace

char* ShortFixedDigits(char* out, double value, int decimals) {
  return ShortFixed(out, value, std::clamp(decimals, 0, 60));
}

std::string_view FixedDigits(double value, int decimals, char (&buffer)[kNumberTextCapacity]) {
  if (!std::isfinite(value)) [[unlikely]] {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
  }
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  // Rounded as printf rounds: the exact binary value to nearest, halves to even. 309 integer
  // digits, the point and 60 decimals fit.
  if (char* const end = ShortFixed(buffer, value, decimals); end != nullptr) [[likely]] {
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
  }
#if defined(__cpp_lib_to_chars)
  char* const end =
      std::to_chars(buffer, buffer + kNumberTextCapacity, value, std::chars_format::fixed, decimals)
          .ptr;
#else
  // A standard library without the floating-point to_chars (Emscripten's): printf, which
  // to_chars is defined to match.
  char* const end = buffer + std::snprintf(buffer, kNumberTextCapacity, "%.*f", decimals, value);
#endif
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.remove_prefix(1);  // no negative zero
  }
  return text;
}

double FixedValue(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > kShortDecimals) {
    char buffer[kNumberTextCapacity];
    const std::string_view text = FixedDigits(value, decimals, buffer);
    double number = 0;
#if defined(__cpp_lib_to_chars)
    std::from_chars(text.data(), text.data() + text.size(), number);
#else
    // A standard library without the floating-point from_chars (Emscripten's): strtod, which
    // reads the text the same way in the "C" locale that the program keeps.
    number = std::strtod(std::string(text).c_str(), nullptr);
#endif
    return number;
  }
  std::uint64_t digits = 0;
  if (!ShortDigits(value, decimals, digits) || digits >= (std::uint64_t{1} << 53)) {
    // Digits of 2^53 and more: doubles there lie more than 10^-decimals apart, so rounding to
    // `decimals` moves the value by less than half their spacing, and its text reads back as
    // the value itself.
    return value;
  }
  if (digits == 0) return 0;  // no negative zero
  // Digits below 2^53 are a double exactly, and so is 10^decimals: their quotient, rounded once,
  // is the double nearest to the text's number.
  const double number = static_cast<double>(digits) / static_cast<double>(kPowersOfTen[decimals]);
  return std::signbit(value) ? -number : number;
}

std::string_view IntDigits(long long value, char (&buffer)[kNumberTextCapacity]) {
  char* out = buffer;
  if (value < 0) *out++ = '-';
  // The size of LLONG_MIN too, without an overflow.
  const std::uint64_t size =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return std::string_view(buffer, static_cast<std::size_t>(PutDecimal(out, size) - buffer));
}

std::string FormatFixed(double value, int width, int decimals) {
  char buffer[kNumberTextCapacity];
  return PadLeft(FixedDigits(value, decimals, buffer), width);
}

std::string FormatInt(long long value, int width) {
  char buffer[kNumberTextCapacity];
  return PadLeft(IntDigits(value, buffer), width);
}

long long RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; every double below it in magnitude fits after rounding.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return LLONG_MAX;
  if (value < -kLimit) return LLONG_MIN;
  double floor = std::floor(value);
  double fraction = value - floor;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
  if (floor >= kLimit) return LLONG_MAX;
  return static_cast<long long>(floor);
}

std::string KeepCapacity(std::string_view text, std::size_t capacity) {
  return std::string(text.substr(0, capacity));
}

}  // namespace sw
