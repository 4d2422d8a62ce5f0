#include "batch/sector_map.h"

#include <cmath>
#include <cstdio>

#include "platform/format.h"

namespace sw::batch {

MapSystem MapSystemOf(const SystemRecord& record, int x, int y) {
  MapSystem system;
  const char z = record.At(3);
  system.x = x;
  system.y = y;
  system.z = z >= '0' && z <= '9' ? z - '0' : 0;
  system.code = {static_cast<char>('0' + x), static_cast<char>('0' + y),
                 static_cast<char>('0' + system.z)};
  const char centre = SlotKind(record, 0);
  if (centre >= 'A' && centre <= 'M') {
    system.centre = CentreKind::Star;
    system.star = Slot(record, 0);
  } else if (centre == '*') {
    system.centre = CentreKind::BinaryStar;
  } else if (centre == '(') {
    system.centre = CentreKind::BlackHole;
  } else if (centre == ')') {
    system.centre = CentreKind::Protostar;
  }
  return system;
}

SectorMap SectorMapOf(const SectorGrid& grid, std::string title) {
  SectorMap map;
  map.title = std::move(title);
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (IsSystemPresent(grid, x, y)) map.systems.push_back(MapSystemOf(grid.At(x, y), x, y));
    }
  }
  return map;
}

std::string XmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (static_cast<unsigned char>(ch) >= 32 ? ch != 127
                                                 : ch == '\t' || ch == '\n' || ch == '\r') {
          out += ch;
        }
    }
  }
  return out;
}

std::string SvgNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100) / 100 + 0.0);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string LightYears(double lightYears) {
  const std::string text = FormatFixed(lightYears, 4, 1);
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace sw::batch
