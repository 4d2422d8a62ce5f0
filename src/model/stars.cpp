#include "model/stars.h"

#include <cmath>

namespace sw {

void LoadStarProperties(CurrentStar& star) {
  for (const StarProperties& row : StarTypeCodes) {
    if (star.starCode.str() == row.code) {
      star.luminosity = row.luminosity;
      star.surfaceTemperature = row.surfaceTemperature;
      star.mass = row.mass;
      star.radius = row.radius;
      break;
    }
  }
  star.drawRadius = static_cast<int>(std::nearbyint(star.radius));  // halves to even
}

}  // namespace sw
