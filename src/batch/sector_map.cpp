/*
 * Prepares text and numbers for the maps' markup. XmlText takes its entities from MarkupEntity and
 * adds the apostrophe itself, since MarkupEntity returns nullptr for it.
 */
#include "batch/sector_map.h"

#include <cmath>
#include <cstdio>

#include "platform/format.h"

namespace sw::batch {

const char* MarkupEntity(char ch) {
  switch (ch) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return nullptr;
  }
}

std::string XmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    if (const char* entity = MarkupEntity(ch)) {
      out += entity;
    } else if (ch == '\'') {
      out += "&#39;";
    } else if (static_cast<unsigned char>(ch) >= 32 ? ch != 127
                                                    : ch == '\t' || ch == '\n' || ch == '\r') {
      out += ch;
    }
  }
  return out;
}

std::string SvgNumber(double value) {
  char buffer[32];
  // Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0.0 and prints as "0.00",
  // not "-0.00".
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100 + 0.0);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  // The point has stopped the trimming of zeros, so "100.00" became "100." and now "100", not "1".
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string LightYears(double lightYears) {
  const std::string text = FormatFixed(lightYears, 4, 1);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace sw::batch
