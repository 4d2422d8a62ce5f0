#include "platform/format.h"

#include <charconv>
#include <climits>
#include <cmath>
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

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  if (std::isnan(value)) return PadLeft("NAN", width);
  if (std::isinf(value)) return PadLeft(value < 0 ? "-INF" : "INF", width);
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  // to_chars with a precision rounds the exact binary value to nearest, halves to even, as
  // printf does. 309 integer digits, the point and 60 decimals fit.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.remove_prefix(1);  // no negative zero
  }
  return PadLeft(text, width);
}

std::string FormatInt(long long value, int width) {
  char buffer[24];  // 19 digits and a sign
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return PadLeft(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), width);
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
