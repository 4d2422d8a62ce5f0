/*
 * Finds what a campaign holds for a location and builds the texts that systems are keyed and
 * compared by. The lookups form a chain, Moon through Body and Body through System, so an entry
 * missing at any level gives nullptr. The pointers and the name's view refer into the campaign
 * itself and last only as long as the entry does.
 */
#include "campaign/campaign.h"

namespace sw::campaign {

const SystemEntry* Campaign::System(std::string_view location) const {
  const auto found = systems.find(location);
  return found == systems.end() ? nullptr : &found->second;
}

const BodyEntry* Campaign::Body(std::string_view location, int slot) const {
  const SystemEntry* system = System(location);
  if (system == nullptr) return nullptr;
  const auto found = system->bodies.find(slot);
  return found == system->bodies.end() ? nullptr : &found->second;
}

const MoonEntry* Campaign::Moon(std::string_view location, int slot, int index) const {
  const BodyEntry* body = Body(location, slot);
  if (body == nullptr) return nullptr;
  const auto found = body->moons.find(index);
  return found == body->moons.end() ? nullptr : &found->second;
}

std::string_view Campaign::SystemName(std::string_view location) const {
  const SystemEntry* system = System(location);
  return system != nullptr ? std::string_view(system->name) : std::string_view();
}

std::string Campaign::CodeAndName(std::string_view location) const {
  const std::string_view name = SystemName(location);
  std::string text(location);
  if (!name.empty()) text.append(" ").append(name);
  return text;
}

std::string LocationCode(const SectorGrid& grid, int x, int y) {
  // Each number must be 0 to 9 to give one digit: x 0, y 4 and z 3 make "043".
  return {static_cast<char>('0' + x), static_cast<char>('0' + y),
          static_cast<char>('0' + RecordZ(grid.At(x, y)))};
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    // Only ASCII letters change, so accented letters in UTF-8 still differ by case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace sw::campaign
