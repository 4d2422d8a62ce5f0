// Number formatting and rounding shared by every screen and report.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sw {

// Fixed-point: the exact binary value rounded to `decimals` digits (halves to even, as C's printf
// rounds), right-aligned with blanks to at least `width` characters; never a negative zero. With
// decimals 0 no decimal point is written. Infinite and undefined values are written as
// "INF", "-INF" and "NAN" (right-aligned), the same way every time.
std::string FormatFixed(double value, int width, int decimals);
// The number that FormatFixed(value, width, decimals) shows, as the double nearest to it: what
// reading that text back gives (infinite and undefined values stay as they are).
double FixedValue(double value, int decimals);
// An integer right-aligned to at least `width` characters (0: no padding).
std::string FormatInt(long long value, int width = 0);
// Rounds to the nearest integer, halves to even; values beyond the long long range saturate,
// undefined values give 0.
long long RoundHalfEven(double value);
// Keeps the first `capacity` characters.
std::string KeepCapacity(std::string_view text, std::size_t capacity);

// The characters of FormatFixed and FormatInt before their padding, written into `buffer`.
inline constexpr std::size_t kNumberTextCapacity = 400;
std::string_view FixedDigits(double value, int decimals, char (&buffer)[kNumberTextCapacity]);
std::string_view IntDigits(long long value, char (&buffer)[kNumberTextCapacity]);
// FixedDigits's characters at `out`, which has room for kShortFixedRoom, for a value whose digits
// fit in 64 bits (nearly every number printed); gives their end, or nullptr for any other value
// (nothing written then).
inline constexpr std::size_t kShortFixedRoom = 32;
char* ShortFixedDigits(char* out, double value, int decimals);
// As many blanks, for paddings written in moves of one size.
inline constexpr char kBlanks[kShortFixedRoom + 1] = "                                ";

// Numbers for LineText: FixedNumber(v, w, d) as FormatFixed(v, w, d), IntNumber(v, w) as
// FormatInt(v, w).
struct FixedNumber {
  double value;
  int width, decimals;
};
struct IntNumber {
  long long value;
  int width = 0;
};
// A text for LineText, right-aligned with blanks to at least `width` characters.
struct RightAlignedText {
  std::string_view text;
  std::size_t width;
};

// Copies n bytes; short pieces (most pieces of a printed line or a report) without a call, in two
// overlapping moves that read and write only the piece's bytes.
inline void CopyPiece(char* out, const char* in, std::size_t n) {
  const auto move = [&]<std::size_t Size>() {
    char head[Size], tail[Size];
    std::memcpy(head, in, Size);
    std::memcpy(tail, in + n - Size, Size);
    std::memcpy(out, head, Size);
    std::memcpy(out + n - Size, tail, Size);
  };
  if (n >= 8 && n <= 16) {
    move.template operator()<8>();
  } else if (n > 16 && n <= 32) {
    move.template operator()<16>();
  } else if (n >= 4 && n < 8) {
    move.template operator()<4>();
  } else if (n > 32 && n <= 64) {
    move.template operator()<32>();
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
  } else {
    std::memcpy(out, in, n);
  }
}

// The two digits of each number from 00 to 99.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v at `out` (room for 20), as std::to_chars writes them; gives their end.
// Numbers below 10^8 (nearly every number of a report) are written inline, two digits a step.
inline char* PutDecimal(char* out, std::uint64_t v) {
  if (v >= 100000000) [[unlikely]] {
    return std::to_chars(out, out + 20, v).ptr;
  }
  auto n = static_cast<std::uint32_t>(v);
  const int length = n < 10         ? 1
                     : n < 100      ? 2
                     : n < 1000     ? 3
                     : n < 10000    ? 4
                     : n < 100000   ? 5
                     : n < 1000000  ? 6
                     : n < 10000000 ? 7
                                    : 8;
  char* const end = out + length;
  char* p = end;
  while (n >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    std::memcpy(p - 2, kDigitPairs + 2 * n, 2);
  } else {
    p[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// A line of at most Capacity characters put together from pieces in place, without allocating:
// texts, and numbers as FormatFixed and FormatInt write them. A longer line keeps its first
// Capacity characters.
template <std::size_t Capacity>
class LineText {
 public:
  // Nothing is cleared: only the characters put in are ever read.
  LineText() {}  // NOLINT: a defaulted constructor would zero the buffer in LineText()
  LineText& operator<<(std::string_view piece) {
    const std::size_t n = std::min(piece.size(), Capacity - size_);
    if constexpr (Capacity >= 64) {
      CopyPiece(text_ + size_, piece.data(), n);
    } else {
      piece.copy(text_ + size_, n);  // a text of a few characters
    }
    size_ += n;
    return *this;
  }
  LineText& Fixed(double value, int width, int decimals) {
    // Written in place where the line has room for the number and its padding (moved right
    // behind the blanks), else through a buffer of its own.
    if (const auto pad = static_cast<std::size_t>(std::max(width, 0));
        size_ + pad + kShortFixedRoom <= Capacity) {
      char* const start = text_ + size_;
      if (char* const end = ShortFixedDigits(start, value, decimals); end != nullptr) {
        const auto n = static_cast<std::size_t>(end - start);
        if (n < pad) {
          // The number's room taken up whole, the blanks written over its place and the number
          // put back behind them: moves of one size, in registers, for the usual widths.
          char digits[kShortFixedRoom];
          std::memcpy(digits, start, kShortFixedRoom);
          if (pad <= kShortFixedRoom) {
            std::memcpy(start, kBlanks, kShortFixedRoom);
          } else {
            std::fill_n(start, pad - n, ' ');
          }
          std::memcpy(start + pad - n, digits, kShortFixedRoom);
          size_ += pad;
        } else {
          size_ += n;
        }
        return *this;
      }
    }
    char buffer[kNumberTextCapacity];
    return Padded(FixedDigits(value, decimals, buffer), width);
  }
  LineText& Int(long long value, int width = 0) {
    char buffer[kNumberTextCapacity];
    return Padded(IntDigits(value, buffer), width);
  }
  LineText& operator<<(const FixedNumber& n) { return Fixed(n.value, n.width, n.decimals); }
  LineText& operator<<(const IntNumber& n) { return Int(n.value, n.width); }
  LineText& operator<<(const RightAlignedText& t) {
    return Padded(t.text, static_cast<int>(std::min<std::size_t>(t.width, Capacity)));
  }
  std::string_view View() const { return std::string_view(text_, size_); }
  operator std::string_view() const { return View(); }  // NOLINT: used where texts go

 private:
  LineText& Padded(std::string_view digits, int width) {
    if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
      const std::size_t pad =
          std::min(static_cast<std::size_t>(width) - digits.size(), Capacity - size_);
      std::fill_n(text_ + size_, pad, ' ');
      size_ += pad;
    }
    return *this << digits;
  }

  char text_[Capacity];
  std::size_t size_ = 0;
};

}  // namespace sw
