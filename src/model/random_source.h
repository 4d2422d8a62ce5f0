// The program's only source of randomness: a 32-bit linear congruential generator whose
// arithmetic, seeds and order of draws fix every generated detail of every system.
#pragma once

#include <cstdint>

namespace sw {

class Clock;

class RandomSource {
 public:
  std::uint32_t seed = 0;

  // seed := seed x 134775813 + 1 (mod 2^32).
  void Step() { seed = seed * 134775813u + 1u; }
  // The seed after `steps` Steps, in a few multiplications: each Step is x -> a x + 1, and
  // composing it with itself doubles the steps it covers.
  void Skip(std::uint32_t steps) {
    std::uint32_t multiplier = 1u, increment = 0u;                  // the steps taken so far
    std::uint32_t stepMultiplier = 134775813u, stepIncrement = 1u;  // 1, 2, 4, ... steps
    for (; steps != 0; steps >>= 1) {
      if ((steps & 1u) != 0) {
        multiplier *= stepMultiplier;
        increment = increment * stepMultiplier + stepIncrement;
      }
      stepIncrement *= stepMultiplier + 1u;
      stepMultiplier *= stepMultiplier;
    }
    seed = seed * multiplier + increment;
  }
  // 0..n-1 from the upper 16 bits of the new seed; 0 when n is 0. Always advances the seed.
  int RandomInt(std::uint16_t n) {
    Step();
    return n == 0 ? 0 : static_cast<int>((seed >> 16) % n);
  }
  // |seed as signed 32-bit| / 2^31, exactly: 0..1 inclusive.
  double RandomReal() {
    Step();
    const std::int64_t s = static_cast<std::int32_t>(seed);
    return static_cast<double>(s < 0 ? -s : s) / 2147483648.0;
  }
  // Hours and minutes in the low 16 bits, seconds and hundredths in the high 16 bits.
  void SeedFromClock(const Clock& clock);
};

}  // namespace sw
