// An independent model of a G: the same draws in the same order, written from the generation
// rules without the program's code, to check the program's records and seed against.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace sw::test {

// What the sector drawing does to the draw sequence: the dust cloud's draws and whether the
// small planet symbol lowers types 4 and 5 to 3.
struct DrawingEffects {
  int dustCloudDraws = 100;
  bool lowersSmallPlanets = true;
};

// All methods advance the one seed_, so an extra, missing or reordered draw shifts every later
// result.
class ReferenceGenerator {
 public:
  ReferenceGenerator(std::uint32_t seed, DrawingEffects effects) : seed_(seed), fx_(effects) {}

  std::uint32_t seed() const { return seed_; }

  // PlaceSystems then the generating pass, for the whole grid (x major).
  std::array<std::string, 100> Sector(int& count) {
    std::array<std::string, 100> cells;
    count = 0;
    for (int i = 0; i < 100; ++i) {
      // Gives -40..9, so ten of the fifty outcomes place a system; in cell 47 a draw of 43 makes
      // "473".
      const int z = Draw(50) - 40;
      cells[i] = "   ";
      if (z >= 0) {
        cells[i] = {char('0' + i / 10), char('0' + i % 10), char('0' + z)};
        ++count;
      }
    }
    // A second loop, because all 100 placement draws come before the first system's own draws.
    for (auto& cell : cells) {
      if (cell != "   ") cell = System(cell);
    }
    return cells;
  }

  // One system from its three coordinate digits.
  std::string System(const std::string& digits) {
    static constexpr double kFactor[17] = {0.2,   0.4,   0.7,    1.0,    1.6,   2.8,
                                           5.2,   10.0,  19.6,   38.8,   77.2,  154.0,
                                           307.4, 614.8, 1229.2, 2458.0, 4916.0};
    std::string record = digits.substr(0, 3);
    bool earthLike = false;
    // A companion of -10 means none: 2 * -10 + 1 is -19, so it empties no orbit and no orbit
    // equals it. type is declared outside the loop because an orbit can inherit it.
    int last = 0, stars = 0, companion = -10, type = 3;
    double light = 0, mass = 0;
    const int roll = Draw(100);
    if (roll == 0) {
      const int v = Draw(40) + 10;
      light = Light(v) + Light(100 - v);
      mass = Mass(v) + Mass(100 - v);
      stars = 2;
      companion = 0;
      record += '*';
      record += char(v);
    } else {
      last = Draw(100);
      light = Light(last);
      mass = Mass(last);
      stars = 1;
      if (roll <= 3) companion = roll;
      record += Code(last);
    }
    for (int n = 1; n <= 17; ++n) {
      const double r = mass * kFactor[n - 1];
      // Drawn for every orbit, even one too hot for a planet, to keep the sequence in step. One
      // star gives Draw(1), which is 0, in orbits 1 to 4.
      const int e = Draw(n / 5 + stars * stars);
      const double t = 374.5 * std::pow(light, 0.25) / std::sqrt(r);
      const bool empty = e != 0 || t > 2500 || n <= 2 * companion + 1 || n > 18 - stars * stars;
      if (!empty) {
        if (t >= 1200) {
          type = Draw(3) == 0 ? 0 : Draw(2) + 3;
        } else if (t >= 325) {
          type = Draw(3) == 0 ? 2 : Draw(3) == 0 ? Draw(2) + 3 : 0;
        } else if (t >= 250) {
          // When this draw is not 0, type keeps what the previous planet left in it, or the
          // initial 3.
          if (Draw(3) == 0) type = stars == 1 ? 1 : Draw(3) + 2;
        } else if (t >= 50) {
          type = Draw(2) == 0 ? Draw(5) + 5 : Draw(2) == 0 ? 5 : 0;
        } else {
          type = Draw(3) == 0 ? 5 : 0;
        }
        if (type == 1 && earthLike) type = 3;
        if (type == 1) earthLike = true;
        if (t < 50 && type == 0) {
          record += "S ";
          for (int k = 0; k < fx_.dustCloudDraws; ++k) Draw(k % 2 == 0 ? 5 : 26);
        } else {
          record += char('0' + type);
          record += ' ';
          // This comes after the digit is recorded: the record keeps its 4 or 5, but an orbit that
          // inherits the type gets 3.
          if (fx_.lowersSmallPlanets && type >= 4 && type <= 5) type = 3;
        }
      } else if (n == companion) {
        // Yields last..99, so the companion is never in an earlier row than the main star. Its
        // light, divided by the orbit number, counts only for the orbits further out.
        last = Draw(100 - last) + last;
        ++stars;
        light += Light(last) / n;
        record += Code(last);
      } else {
        record += "  ";
      }
    }
    return record;
  }

  // The seed advances even when n is 0, and by the same step for any n, so only the number of
  // draws moves the sequence.
  int Draw(int n) {
    seed_ = seed_ * 134775813u + 1u;
    return n == 0 ? 0 : int((seed_ >> 16) % unsigned(n));
  }

  // The star of a type index.
  static int Row(int index) {
    // Inclusive upper bounds: index 2 is row 0, index 3 is row 1 and 99 is the last row. A larger
    // index would run off the table.
    static constexpr int kLast[13] = {2, 5, 10, 15, 22, 30, 40, 50, 65, 80, 94, 97, 99};
    int row = 0;
    while (index > kLast[row]) ++row;
    return row;
  }
  static std::string Code(int index) {
    static const char* kCodes[13] = {"B0", "B5", "A0", "A5", "F0", "F5", "G0",
                                     "G5", "K0", "K5", "M0", "M5", "M9"};
    return kCodes[Row(index)];
  }
  static double Light(int index) {
    static constexpr double kLight[13] = {56000, 1400, 90,   16,   8.1,   3.5,  1.21,
                                          0.67,  0.42, 0.08, 0.04, 0.007, 0.001};
    return kLight[Row(index)];
  }
  static double Mass(int index) {
    static constexpr double kMass[13] = {18,   6.5,   3.2,  2.1,   1.7,   1.3,  1.04,
                                         0.94, 0.825, 0.57, 0.489, 0.331, 0.215};
    return kMass[Row(index)];
  }

 private:
  std::uint32_t seed_;
  DrawingEffects fx_;
};

}  // namespace sw::test
