/*
 * Turns a type index into a star code, and a star code into the figures of its table row.
 */
#include "model/stars.h"

#include <cmath>

namespace sw {

std::string_view StarCodeOfIndex(int index) {
  struct Band {
    int last;
    std::string_view code;
  };
  // Each last is inclusive and the bands ascend, so the first match wins: 12 is above 10 but
  // within 15 and gives "A5".
  static constexpr Band kBands[] = {{2, "B0"},  {5, "B5"},  {10, "A0"}, {15, "A5"}, {22, "F0"},
                                    {30, "F5"}, {40, "G0"}, {50, "G5"}, {65, "K0"}, {80, "K5"},
                                    {94, "M0"}, {97, "M5"}, {99, "M9"}};
  // Without this check a negative index would fall into the first band.
  if (index < 0) return {};
  for (const Band& band : kBands) {
    if (index <= band.last) return band.code;
  }
  return {};
}

void LoadStarProperties(CurrentStar& star) {
  const std::string_view code = star.starCode;
  for (const StarProperties& row : StarTypeCodes) {
    if (code == row.code) {
      star.luminosity = row.luminosity;
      star.surfaceTemperature = row.surfaceTemperature;
      star.mass = row.mass;
      star.radius = row.radius;
      break;
    }
  }
  // Small stars can round to 0: K5's 0.566 gives 1, but M5's 0.358 gives 0.
  star.drawRadius = static_cast<int>(std::nearbyint(star.radius));  // halves to even
}

}  // namespace sw
