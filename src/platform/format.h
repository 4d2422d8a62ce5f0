// Number formatting and rounding shared by every screen and report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

// Fixed-point: the exact binary value rounded to `decimals` digits (halves to even, as C's printf
// rounds), right-aligned with blanks to at least `width` characters; never a negative zero. With
// decimals 0 no decimal point is written. Infinite and undefined values are written as
// "INF", "-INF" and "NAN" (right-aligned), the same way every time.
std::string FormatFixed(double value, int width, int decimals);
// An integer right-aligned to at least `width` characters (0: no padding).
std::string FormatInt(long long value, int width = 0);
// Rounds to the nearest integer, halves to even; values beyond the long long range saturate,
// undefined values give 0.
long long RoundHalfEven(double value);
// Keeps the first `capacity` characters.
std::string KeepCapacity(std::string_view text, std::size_t capacity);

}  // namespace sw
