// The zoom screen's state and the survey values of the body being shown. The zoom screen, the
// body pictures and the surveys set them; the data panels and the printed reports show them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/bounded_text.h"

namespace sw {

inline constexpr int kGasCount = 9;
inline constexpr int kMoonCount = 21;
inline constexpr int kColonyKinds = 3;  // human, alien, native

// One star of a binary pair.
struct PairStar {
  BoundedText<2> code;
  double luminosity = 0;
  double temperature = 0;
  double mass = 0;
  double radius = 0;
  double gravity = 0;
  int hydrogenShare = 0;  // percent
  int heliumShare = 0;    // percent
  int displacement = 0;   // distance from the pair's centre
  int pixelRadius = 0;
};

struct ZoomState {
  // --- The zoom screen ---
  bool planetariumOn = false;  // the orbit map is drawn instead of the panels
  int zoomSlot = 0;            // 0 the centre, n orbit n
  char slotSymbol = ' ';       // first character of the slot
  int slotDigit = 0;           // slotSymbol's value when it is a digit, else 0
  int bodyNumber = 0;          // occupied orbit slots shown so far, the current one included
  std::int16_t zoomSeedA = 0;
  std::int16_t zoomSeedB = 0;
  double totalMass = 0;  // the mass that sets the orbit distances (Sol = 1)

  // Orbit figures of the current body.
  double orbitRadius = 0;        // AU; for a ringworld after the ring step, metres
  double orbitEccentricity = 0;  // may be negative
  double orbitPeriod = 0;        // days; for a ringworld, one rotation
  double ringSpeed = 0;          // m/s, rim speed of a ringworld
  double ringCircumference = 0;  // m

  // The texts the panels show.
  std::string gravityText;  // at most 7 characters, except for a black hole
  BoundedText<8> temperatureText;
  BoundedText<5> pressureText;

  // --- Survey values of the current body (the body's temperature is the current star's
  // surfaceTemperature during a zoom) ---
  double bodyGravity = 0;   // Earth = 1
  double bodyPressure = 0;  // Earth = 1
  std::array<int, kGasCount> gasPercent{};
  int axialTilt = 0;
  int lifeLevel = 0;
  int techLevel = 0;
  std::uint8_t humanColonies = 0;
  std::uint8_t alienColonies = 0;
  std::uint8_t nativeColonies = 0;
  std::array<int, kMoonCount> moonSize{};  // -1 no moon
  std::array<std::array<int, kColonyKinds>, kMoonCount> moonColonies{};
  double ringWidth = 0;  // m
  std::array<PairStar, 2> pairStars{};

  // --- Drawing state of the pictures ---
  int pointX = 0, pointY = 0;               // the current picture point
  std::vector<std::uint8_t> pictureBuffer;  // the saved picture area
  int ringCount = 0;        // ring arcs of a ringed gas giant, of a protostar's disc
  int bandWidth = 0;        // extra thickness of a belt's, cloud's or ringworld's bands
  int landFlipOdds = 0;     // odds of land and sea flipping in a world's map
  int pictureScale = 0;     // pixels per solar radius of a star picture
  int starPixelRadius = 0;  // radius in pixels of a star or black hole disc
  int cloudSize = 0;        // size of the protostar's cloud; kept from one protostar to the next
  int starIndex = 0;        // type index of a binary pair's star

  // --- The planetarium's orbit map ---
  double planetariumDay = 0;         // the map's date in days, 1 on 1 January 1970
  std::array<int, 18> orbitAngle{};  // heading of orbit k's body; [0] its starting angle
  int mapX = 0, mapY = 0;            // window position of the body on its circle
  int mapStalkY = 0;                 // window y of the body itself, off by the eccentricity
  double orbitRate = 0;              // degrees of map angle per day of the current orbit
  double orbitMapAngle = 0;          // the body's angle before rounding
};

// The ringworld symbols: an exotic ringworld (Q) and an oxygen ringworld (R).
constexpr bool IsRingworldSymbol(char symbol) {
  return symbol == 'Q' || symbol == 'R';
}

// orbitRadius in AU whatever the body: the ring step keeps a ringworld's radius in metres
// (150 million km to the AU).
inline double OrbitRadiusAu(const ZoomState& z) {
  return IsRingworldSymbol(z.slotSymbol) ? z.orbitRadius / 1.5e11 : z.orbitRadius;
}

}  // namespace sw
