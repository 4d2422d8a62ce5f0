// The star codes with their properties, and the orbit distance factors.
#pragma once

#include <array>
#include <string_view>

#include "model/bounded_text.h"

namespace sw {

struct StarProperties {
  std::string_view code;
  double luminosity;          // Sol = 1
  double surfaceTemperature;  // K
  double mass;                // Sol = 1
  double radius;              // Sol = 1
};

inline constexpr int kStarTypeCount = 14;

inline constexpr std::array<StarProperties, kStarTypeCount> StarTypeCodes{{
    {"B0", 56000, 28000, 18, 10},
    {"B5", 1400, 15500, 6.5, 4.4},
    {"A0", 90, 9900, 3.2, 3.2},
    {"A5", 16, 8500, 2.1, 1.8},
    {"F0", 8.1, 7400, 1.7, 1.7},
    {"F5", 3.5, 6700, 1.3, 1.4},
    {"G0", 1.21, 6000, 1.04, 1.03},
    {"G5", 0.67, 5500, 0.94, 0.91},
    {"K0", 0.42, 4900, 0.825, 0.908},
    {"K5", 0.08, 4100, 0.57, 0.566},
    {"M0", 0.04, 3500, 0.489, 0.549},
    {"M5", 0.007, 2800, 0.331, 0.358},
    {"M9", 0.001, 2300, 0.215, 0.201},
    {"DG", 0.00006, 4500, 0.63, 0.012},
}};

// Mean distance of orbit n in AU = system mass x factor n (index 0 is orbit 1).
inline constexpr std::array<double, 17> OrbitDistanceFactors{
    0.2,  0.4,  0.7,   1.0,   1.6,   2.8,    5.2,    10.0,  19.6,
    38.8, 77.2, 154.0, 307.4, 614.8, 1229.2, 2458.0, 4916.0};

// The star code of a type index 0..99 (0-2 "B0" up to 98-99 "M9"); empty outside that range.
std::string_view StarCodeOfIndex(int index);

// The star last looked up.
struct CurrentStar {
  BoundedText<2> starCode;
  double luminosity = 0;
  double surfaceTemperature = 0;
  double mass = 0;
  double radius = 0;
  int drawRadius = 0;
};

// Sets the properties of star.starCode's row; a code of no row leaves them as they were. Either
// way drawRadius becomes the radius rounded to the nearest integer, halves to even.
void LoadStarProperties(CurrentStar& star);

}  // namespace sw
