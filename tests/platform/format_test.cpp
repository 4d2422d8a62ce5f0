/*
 * Checks the conversion of numbers to text and the rounding beneath it. Small tables pin chosen
 * cases, and two long runs with fixed seeds compare FormatFixed with std::to_chars, and FixedValue
 * with FormatFixed's own text read back. The seeds make a failing value come up again on the next
 * run, and the messages print it in hexadecimal so that no bit is lost.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace sw {
namespace {

TEST(FormatFixedTest, RoundsTheBinaryValueHalvesToEvenAndPads) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0.125 is an exact half and goes to the even 0.12, while 2.675 is stored slightly below its
  // half and gives 2.67. A result of zero loses its minus sign. Width pads but never cuts: 12.345
  // in width 3 still gives "12.3".
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {0.125, 0, 2, "0.12"},
      {0.375, 0, 2, "0.38"},
      {2.5, 0, 0, "2"},
      {3.5, 0, 0, "4"},
      {-2.5, 0, 0, "-2"},
      {0.1, 0, 1, "0.1"},
      {2.675, 0, 2, "2.67"},
      {1.005, 0, 2, "1.00"},
      {-0.001, 0, 2, "0.00"},
      {-0.4, 0, 0, "0"},
      {-0.0, 5, 1, "  0.0"},
      {-1.25, 7, 1, "   -1.2"},
      {12.345, 3, 1, "12.3"},
      {42, 6, 0, "    42"},
      {1e6, 0, 3, "1000000.000"},
      {inf, 5, 2, "  INF"},
      {-inf, 0, 2, "-INF"},
      {std::nan(""), 4, 1, " NAN"},
      {-std::nan(""), 0, 1, "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text)
        << c.value << " w" << c.width << " d" << c.decimals;
  }
}

// Every value rounds as the general conversion rounds it: random magnitudes and signs, values
// a hair from a rounding half, exact halves, and values beside the limit of the short path.
TEST(FormatFixedTest, AgreesWithTheGeneralConversionEverywhere) {
  std::mt19937_64 random(11);
  const auto general = [](double value, int decimals) {
    // Room to spare: even the largest double needs 309 digits before the point, and at most 11
    // decimals follow.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A minus sign goes only when nothing but zeros follows: "-0.00" becomes "0.00", "-0.01"
    // stays.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
  };
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(random() % 12);
    double value = 0;
    switch (i % 4) {
      case 0:  // any magnitude from 2^-70 to 2^70
        // The shift leaves 53 random bits, and dividing by 2^53 gives a fraction from 0 up to but
        // not including 1, without rounding.
        value = std::ldexp(static_cast<double>(random() >> 11) / 9007199254740992.0,
                           static_cast<int>(random() % 141) - 70);
        break;
      case 1:  // halves of the last decimal, and their neighbours
        // With two decimals, 12.5 / 100 is 0.125: its lower neighbour must give 0.12 and its upper
        // one 0.13.
        value = std::nextafter(
            (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, decimals % 4),
            (random() & 1) != 0 ? 1e300 : -1e300);
        break;
      case 2:  // exact binary halves
        // Eighths are exact in binary and meet true halves at 0, 1 and 2 decimals, as in 0.5, 0.25
        // and 0.125.
        value = static_cast<double>(random() % 100000) / 8.0;
        break;
      default:  // beside the limit of 64-bit digits
        // Each further decimal multiplies the digits by 10 but the value by 1/8, so up to 9
        // decimals the digits lie between about 2^58 and 2^63. With 10 or 11 the exponent starts
        // over and they go far beyond.
        value = std::ldexp(1.0, 59 - 3 * (decimals % 10)) * (0.5 + (random() % 1000) / 1000.0);
        break;
    }
    if ((random() & 1) != 0) value = -value;
    ASSERT_EQ(FormatFixed(value, 0, decimals), general(value, decimals))
        << std::hexfloat << value << " " << decimals;
  }
}

// FixedValue is the number its text shows: exactly what reading FormatFixed's text back gives,
// for the same kinds of values as above and for values whose digits pass 2^53.
TEST(FixedValueTest, IsWhatTheTextReadsBackAs) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(random() % 12);
    double value = 0;
    switch (i % 3) {
      case 0:
        value = std::ldexp(static_cast<double>(random() >> 11) / 9007199254740992.0,
                           static_cast<int>(random() % 141) - 70);
        break;
      case 1:
        value = std::nextafter(
            (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, decimals % 4),
            (random() & 1) != 0 ? 1e300 : -1e300);
        break;
      default:  // digits beside 2^53
        // Scaled by its decimals the value lies within about 10 percent of 2^53, above which a
        // double no longer holds every whole number.
        value = std::ldexp(1.0, 53) / std::pow(10.0, decimals % 10) *
                (0.9 + (random() % 2000) / 10000.0);
        break;
    }
    if ((random() & 1) != 0) value = -value;
    const std::string text = FormatFixed(value, 0, decimals);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    // The comparison is exact, since from_chars gives the double nearest to the text.
    ASSERT_EQ(FixedValue(value, decimals), read) << std::hexfloat << value << " " << decimals;
  }
  EXPECT_TRUE(std::isnan(FixedValue(std::nan(""), 2)));
  EXPECT_EQ(FixedValue(-std::numeric_limits<double>::infinity(), 0),
            -std::numeric_limits<double>::infinity());
  // Minus zero compares equal to zero, so only the sign bit can show that it was avoided.
  EXPECT_FALSE(std::signbit(FixedValue(-0.00001, 3)));
}

TEST(FormatIntTest, PadsToWidth) {
  EXPECT_EQ(FormatInt(7), "7");
  EXPECT_EQ(FormatInt(-12, 5), "  -12");
  EXPECT_EQ(FormatInt(123456, 3), "123456");
  // The magnitude of LLONG_MIN does not fit a long long, so negating it first would overflow.
  EXPECT_EQ(FormatInt(LLONG_MIN), "-9223372036854775808");
}

TEST(RoundHalfEvenTest, HalvesToEvenSaturatesAndMapsNanToZero) {
  const double inf = std::numeric_limits<double>::infinity();
  // 0.49999999999999994 is the last double below a half; adding 0.5 and cutting would give 1.
  // 4503599627370497 is 2^52 + 1, where adding 0.5 would round up to the next even number. 2^63 is
  // one past LLONG_MAX and saturates.
  struct Case {
    double value;
    long long rounded;
  } cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-7.6, -8},
      {0.49999999999999994, 0},
      {1e300, LLONG_MAX},
      {-1e300, LLONG_MIN},
      {inf, LLONG_MAX},
      {-inf, LLONG_MIN},
      {9223372036854775808.0, LLONG_MAX},
      {-9223372036854775808.0, LLONG_MIN},
      {std::nan(""), 0},
      {4503599627370497.0, 4503599627370497LL},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(KeepCapacityTest, KeepsTheFirstCharacters) {
  EXPECT_EQ(KeepCapacity("SECTORNAME.SEC", 6), "SECTOR");
  EXPECT_EQ(KeepCapacity("AB", 6), "AB");
  EXPECT_EQ(KeepCapacity("AB", 0), "");
}

}  // namespace
}  // namespace sw
