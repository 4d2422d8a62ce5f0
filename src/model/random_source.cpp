/*
 * Seeds the random source from the time of day.
 */
#include "model/random_source.h"

#include "platform/clock.h"

namespace sw {

void RandomSource::SeedFromClock(const Clock& clock) {
  const DateTime now = clock.Now();
  // At 13:45 the low half is 45 + 256 x 13 = 3373.
  seed = static_cast<std::uint32_t>(now.minute + 256 * now.hour) +
         65536u * static_cast<std::uint32_t>(now.hundredths + 256 * now.second);
}

}  // namespace sw
