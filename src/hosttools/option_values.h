// Checks of command-line values whose messages say what is wrong with the value given, and the
// wrapping of help texts, for the front-ends' options and the batch commands alike.
#pragma once

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace sw {

// What is wrong with text as a whole number from min to max; empty when nothing is.
inline std::string WholeNumberProblem(std::string_view text, std::int64_t min, std::int64_t max) {
  const std::string range = " (" + std::to_string(min) + " to " + std::to_string(max) + ")";
  std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
  bool digits = at < text.size();
  for (std::size_t i = at; i < text.size(); ++i)
    digits &= std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  if (!digits) return "\"" + std::string(text) + "\" is not a whole number" + range;
  // Compared as text first, so that numbers too long for 64 bits are also told apart.
  const bool negative = text[0] == '-';
  std::string_view magnitude = text.substr(at);
  while (magnitude.size() > 1 && magnitude[0] == '0') magnitude.remove_prefix(1);
  if (magnitude.size() > 18) {
    return std::string(text) +
           (negative ? " is less than " + std::to_string(min)
                     : " is more than " + std::to_string(max)) +
           range;
  }
  const std::int64_t value = std::stoll(std::string(text));
  if (value < min) return std::string(text) + " is less than " + std::to_string(min) + range;
  if (value > max) return std::string(text) + " is more than " + std::to_string(max) + range;
  return "";
}

// What is wrong with text as a number (decimals allowed) from min to max; empty when nothing is.
inline std::string DecimalProblem(std::string_view text, double min, double max) {
  const auto shown = [](double v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  };
  const std::string range = " (" + shown(min) + " to " + shown(max) + ")";
  std::size_t at = 0, digits = 0, points = 0;
  if (at < text.size() && text[at] == '-') ++at;
  for (; at < text.size(); ++at) {
    if (std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
      ++digits;
    } else if (text[at] == '.') {
      ++points;
    } else {
      break;
    }
  }
  if (text.empty() || at != text.size() || digits == 0 || points > 1 || digits > 15) {
    return "\"" + std::string(text) + "\" is not a number" + range;
  }
  const double value = std::stod(std::string(text));
  if (value < min) return std::string(text) + " is less than " + shown(min) + range;
  if (value > max) return std::string(text) + " is more than " + shown(max) + range;
  return "";
}

// What is wrong with text as a date YYYY-MM-DD, or (withTime) a moment
// YYYY-MM-DDTHH:MM:SS[.hh]; empty when nothing is.
inline std::string DateProblem(std::string_view text, bool withTime) {
  const std::string form = withTime ? "YYYY-MM-DDTHH:MM:SS[.hh]" : "YYYY-MM-DD";
  const std::string pattern = withTime ? "dddd-dd-ddTdd:dd:dd" : "dddd-dd-dd";
  const std::string given(text);
  bool shaped = text.size() == pattern.size() || (withTime && text.size() == pattern.size() + 3);
  for (std::size_t i = 0; shaped && i < text.size(); ++i) {
    const char want = i < pattern.size() ? pattern[i] : (i == pattern.size() ? '.' : 'd');
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    shaped = want == 'd' ? digit : text[i] == want;
  }
  if (!shaped) return "\"" + given + "\" is not of the form " + form;
  const auto number = [&](std::size_t at, std::size_t size) {
    return std::stoi(given.substr(at, size));
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  if (year < 1) return given + ": there is no year 0";
  if (month < 1 || month > 12) return given + ": there is no month " + std::to_string(month);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > days) {
    return given + ": " + kMonths[month - 1] + " " + std::to_string(year) + " has days 1 to " +
           std::to_string(days);
  }
  if (!withTime) return "";
  if (number(11, 2) > 23) return given + ": the hour is 00 to 23";
  if (number(14, 2) > 59) return given + ": the minute is 00 to 59";
  if (number(17, 2) > 59) return given + ": the second is 00 to 59";
  return "";
}

// An option's check: a whole number from min to max.
inline CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) { return WholeNumberProblem(text, min, max); }, "",
      "WHOLE NUMBER");
}

// An option's check: a number from min to max, decimals allowed.
inline CLI::Validator Decimal(double min, double max) {
  return CLI::Validator([min, max](std::string& text) { return DecimalProblem(text, min, max); },
                        "", "NUMBER");
}

// The moment that text gives as YYYY-MM-DDTHH:MM:SS[.hh] (withTime), or the date YYYY-MM-DD at
// midnight; nothing when it gives none, and `problem` says why.
inline std::optional<DateTime> DateOption(std::string_view text, bool withTime,
                                          std::string& problem) {
  problem = DateProblem(text, withTime);
  if (!problem.empty()) return std::nullopt;
  std::optional<DateTime> moment =
      ParseDateTime(withTime ? std::string(text) : std::string(text) + "T00:00:00");
  if (!moment) {
    problem = "\"" + std::string(text) + "\" is not " + (withTime ? "a moment" : "a date");
  }
  return moment;
}

// Help text laid out for an 80-column terminal: the option names in a column of their own, each
// description wrapped beside them.
inline constexpr std::size_t kHelpNameColumn = 24;
inline constexpr std::size_t kHelpWidth = 79;

inline std::string WrapHelpText(std::string_view text, std::size_t width) {
  std::string out, line;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    at = end + 1;
  }
  return out + line;
}

}  // namespace sw
