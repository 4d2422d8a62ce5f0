/*
 * Checks that GenerateNames gives repeatable, distinct and well-shaped names to systems and their
 * bodies. The tests share Listing, which flattens a SectorNames into text, so that whole sets of
 * names can be compared at once or reduced to one number by Digest. Input comes from the sample
 * sector, from the batch generator and from CrowdedGrid, which puts a system in every cell to
 * strain the supply of distinct names. The last test passes in an existing campaign and looks at
 * which names move.
 */
#include "campaign/names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "batch/batch_machine.h"
#include "batch/sector_operations.h"
#include "campaign/sample_sector.h"

namespace sw::campaign {
namespace {

using testing::SampleGrid;

// Every name of a sector, one system a line: "043 Wainur: 1=Ranpesh 4=Vaten".
std::string Listing(const SectorNames& names) {
  std::string text;
  for (const auto& [location, name] : names.systems) {
    text += location + " " + name + ":";
    // A system without named bodies may have no entry here; its line then ends at the colon.
    const auto bodies = names.bodies.find(location);
    if (bodies != names.bodies.end()) {
      for (const auto& [slot, body] : bodies->second) {
        text += " " + std::to_string(slot) + "=" + body;
      }
    }
    text += "\n";
  }
  return text;
}

// 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64. Byte
// order matters, so two names that change places change the digest.
std::uint64_t Digest(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
  // make the digest differ between machines.
  for (const char c : text) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ULL;
  return hash;
}

// A sector full to the brim: a system in every cell, every orbit holding something, from a
// generator of the test's own.
SectorGrid CrowdedGrid(std::uint32_t seed) {
  static const std::string kSymbols = "0123456789QRS G";
  SectorGrid grid;
  std::uint32_t state = seed;
  const auto next = [&state](std::uint32_t n) {
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sector everywhere.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after very short cycles, the lowest simply
    // alternating, so they are shifted out before the remainder is taken.
    return (state >> 8) % n;
  };
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      // Five leading characters, then two for each orbit. Cell (4, 3) with a draw of 7 starts
      // "437G5".
      std::string record = {static_cast<char>('0' + x), static_cast<char>('0' + y),
                            static_cast<char>('0' + next(10)), 'G', '5'};
      for (int slot = 1; slot <= kOrbitCount; ++slot) {
        const char symbol = kSymbols[next(static_cast<std::uint32_t>(kSymbols.size()))];
        record += symbol;
        // The second character of an orbit is filled even when it has no meaning, otherwise every
        // later orbit would slip one place to the left.
        record += symbol == 'G' ? '2' : ' ';
      }
      grid.At(x, y) = record;
    }
  }
  return grid;
}

// The names are pinned: the same sector file gives the same names on every run and machine.
TEST(CampaignNames, TheSameSectorGivesTheSameNames) {
  const SectorNames sample = GenerateNames(SampleGrid());
  const std::map<std::string, std::string> systems = {
      {"043", "Rerougresh"}, {"103", "Esdei"},    {"115", "Shoiga"},  {"146", "Iloum"},
      {"208", "Drobeiker"},  {"216", "Gaivon"},   {"290", "Seinane"}, {"358", "Mordais"},
      {"392", "Abaus"},      {"433", "Staudin"},  {"472", "Isloul"},  {"522", "Grousine"},
      {"580", "Stoubrell"},  {"596", "Grarnail"}, {"608", "Hasgai"},  {"680", "Daunine"},
      {"795", "Kroitomith"}, {"854", "Gougur"},   {"939", "Leiner"}};
  EXPECT_EQ(sample.systems, systems);
  EXPECT_EQ(
      sample.bodies.at("043"),
      (std::map<int, std::string>{{1, "Vaupesh"}, {4, "Ataus"}, {5, "Voinar"}, {11, "Volsais"}}));
  EXPECT_EQ(sample.bodies.at("608").at(11), "Slatehithe");  // a ringworld
  const struct {
    std::uint32_t seed;
    std::uint64_t digest;
  } generated[] = {{7, 9616147976011934659u}, {2309, 3857046484661028691u}};
  // The digest covers the bodies that are not spelled out above; on a mismatch the full listing is
  // printed, since the number alone tells nothing.
  EXPECT_EQ(Digest(Listing(sample)), 9302293382424115846u) << Listing(sample);
  for (const auto& g : generated) {
    // Each seed gets a fresh machine, so nothing left by one sector can influence the next.
    batch::BatchMachine machine;
    const SectorNames names = GenerateNames(batch::GenerateSector(machine, g.seed));
    EXPECT_EQ(Digest(Listing(names)), g.digest) << "seed " << g.seed << "\n" << Listing(names);
  }
}

// Accepts 3 to 12 ASCII letters, the first a capital and the rest small. The length is tested
// first, so name[0] exists when it is read.
bool IsNameShape(const std::string& name) {
  if (name.size() < 3 || name.size() > 12 || name[0] < 'A' || name[0] > 'Z') return false;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] < 'a' || name[i] > 'z') return false;
  }
  return true;
}

TEST(CampaignNames, EverySystemAndWorldHasANameOfItsOwn) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    const SectorGrid grid = CrowdedGrid(seed);
    const SectorNames names = GenerateNames(grid);
    ASSERT_EQ(names.systems.size(), 100u);
    std::set<std::string> seen;
    int bodies = 0;
    // Systems and bodies go into the same set, in folded form, so a world may not share a name
    // with any system either.
    const auto check = [&](const std::string& name, const std::string& what) {
      EXPECT_TRUE(IsNameShape(name)) << what << " \"" << name << "\"";
      EXPECT_TRUE(seen.insert(FoldedName(name)).second) << what << " \"" << name << "\" twice";
    };
    for (int x = 0; x < kSectorSize; ++x) {
      for (int y = 0; y < kSectorSize; ++y) {
        const std::string location = LocationCode(grid, x, y);
        check(names.systems.at(location), location);
        for (int slot = 0; slot <= kOrbitCount; ++slot) {
          // Slot 0 is expected to have no name whatever it holds; the other slots follow
          // IsNamedBody.
          const bool named = slot > 0 && IsNamedBody(SlotKind(grid.At(x, y), slot));
          const auto& of = names.bodies.at(location);
          ASSERT_EQ(of.count(slot), named ? 1u : 0u) << location << " slot " << slot;
          if (!named) continue;
          check(of.at(slot), location + " slot " + std::to_string(slot));
          ++bodies;
        }
      }
    }
    // Guards against a run that checks almost nothing: over 100 systems this asks for more than
    // ten named bodies each on average.
    EXPECT_GT(bodies, 1000) << "seed " << seed;
    EXPECT_EQ(Listing(GenerateNames(grid)), Listing(names)) << "seed " << seed;
  }
}

// The restriction mark, which the editor sets and clears, leaves the names as they are; the
// names of a campaign that exists are kept free, and its systems are not named again.
TEST(CampaignNames, NamesLeaveAsideTheRestrictionMarkAndTheNamesTaken) {
  SectorGrid grid = SampleGrid();
  const SectorNames before = GenerateNames(grid);
  grid.At(0, 4).SetAt(kRecordLength, '*');
  EXPECT_EQ(Listing(GenerateNames(grid)), Listing(before));

  Campaign existing;
  // A system that the campaign already has is left out of the result altogether, with its bodies.
  existing.systems["043"].name = "Ignored";
  existing.systems["999"].name = before.systems.at("103");  // taken by another
  existing.systems["998"].bodies[2].name = before.bodies.at("103").at(2);
  const SectorNames after = GenerateNames(grid, existing);
  EXPECT_EQ(after.systems.count("043"), 0u);
  EXPECT_EQ(after.bodies.count("043"), 0u);
  EXPECT_NE(FoldedName(after.systems.at("103")), FoldedName(before.systems.at("103")));
  EXPECT_NE(FoldedName(after.bodies.at("103").at(2)), FoldedName(before.bodies.at("103").at(2)));
  // A clash moves only the name concerned: 115 keeps the one it had.
  EXPECT_EQ(after.systems.at("115"), before.systems.at("115"));
}

}  // namespace
}  // namespace sw::campaign
