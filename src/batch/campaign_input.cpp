/*
 * Finds, reads and checks the campaign file that goes with a sector, and gathers what does not fit
 * as lines of warning. The sector is read first, because the default campaign path comes from
 * where the sector was found and the entries are checked against its grid. Moon entries wait for
 * MoonWarnings, which needs the surveyed bodies. It passes over systems not marked Surveyed, so
 * what MarkKnowledge has set before it decides which systems it looks at.
 */
#include "batch/campaign_input.h"

#include <algorithm>

#include "batch/command.h"
#include "batch/sector_input.h"
#include "campaign/campaign_file.h"
#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"

namespace sw::batch {

namespace {

void AddWarnings(const std::vector<campaign::Diagnostic>& diagnostics,
                 std::vector<std::string>& warnings) {
  for (const campaign::Diagnostic& diagnostic : diagnostics) warnings.push_back(diagnostic.Text());
}

// "0, 2 and 7", or "none".
std::string IndexList(const MoonList& moons) {
  if (moons.empty()) return "none";
  std::string list;
  for (std::size_t i = 0; i < moons.size(); ++i) {
    // Nothing goes before the first index, so a single moon gives just its number and two give "0
    // and 2".
    if (i > 0) list += i + 1 == moons.size() ? " and " : ", ";
    list += std::to_string(moons[i].index);
  }
  return list;
}

}  // namespace

SectorCampaign ReadSectorCampaign(const std::string& sectorFound, const std::string& given,
                                  const SectorGrid& grid, std::vector<std::string>& warnings) {
  const std::string path = given.empty() ? campaign::CampaignPathFor(sectorFound) : given;
  const campaign::CampaignRead read = campaign::ReadCampaignFile(path);
  switch (read.outcome) {
    case campaign::ReadOutcome::Read:
      break;
    case campaign::ReadOutcome::NotFound:
      // A missing file is an error only when it was asked for by name. Otherwise the empty path
      // returned makes Found() false.
      if (given.empty()) return {};
      throw Failure{kExitError, "cannot read the campaign file " + path + " (no such file)"};
    case campaign::ReadOutcome::BadSyntax:
      throw Failure{kExitUsage, read.error.Text() + " (nothing written)"};
    case campaign::ReadOutcome::Unreadable:
      throw Failure{kExitError, "cannot read the campaign file " + read.error.Text()};
  }
  // Only a file that was read gets here; the other outcomes have returned or thrown.
  AddWarnings(read.warnings, warnings);
  AddWarnings(campaign::CheckAgainstSector(read.campaign, grid, path), warnings);
  return {path, read.campaign};
}

SectorWithCampaign LoadSectorWithCampaign(const std::string& path, const std::string& given,
                                          std::ostream& err) {
  SectorReader reader(DefaultDataDirectories());
  std::vector<std::string> warnings;
  SectorWithCampaign sector;
  sector.grid = reader.Load(path, warnings);
  // The default campaign file is looked for beside the sector actually found, which need not be at
  // the path given.
  const std::string found = reader.Locate(path);
  sector.campaign = ReadSectorCampaign(found.empty() ? path : found, given, sector.grid, warnings);
  Warn(err, warnings);
  return sector;
}

// Matches each moon entry by its body's slot, then by the moon's index among that body's figures.
// Slot 0 is the centre and the others are orbits.
std::vector<std::string> MoonWarnings(const SectorCampaign& campaign,
                                      const std::vector<SystemValues>& systems) {
  std::vector<campaign::Diagnostic> diagnostics;
  for (const SystemValues& system : systems) {
    // A system the edition tells less of has its values cut down, so a moon missing there would
    // prove nothing.
    if (system.known != campaign::Knowledge::Surveyed) continue;
    const campaign::SystemEntry* entry = campaign.campaign.System(system.location);
    if (entry == nullptr) continue;
    for (const auto& [slot, body] : entry->bodies) {
      const auto figures =
          std::find_if(system.bodies.begin(), system.bodies.end(),
                       [slot = slot](const BodyFigures& b) { return b.slot == slot; });
      if (figures == system.bodies.end()) continue;  // told when the file was read
      for (const auto& [index, moon] : body.moons) {
        const bool there =
            std::any_of(figures->moons.begin(), figures->moons.end(),
                        [index = index](const MoonFigures& m) { return m.index == index; });
        if (there) continue;
        diagnostics.push_back(campaign::Diagnostic{
            campaign.path, moon.line, 0,
            "system." + system.location + ".body." + std::to_string(slot) + ".moon." +
                std::to_string(index) + ": " +
                (slot == 0 ? std::string("the centre")
                           : "the body in orbit " + std::to_string(slot)) +
                " of system " + system.location + " has no moon " + std::to_string(index) +
                " (its moons: " + IndexList(figures->moons) + ")"});
      }
    }
  }
  // The warnings were found system by system; sorting puts them in the order of the campaign
  // file's lines, and those of one line keep the order they were found in.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const auto& a, const auto& b) { return a.line < b.line; });
  std::vector<std::string> warnings;
  AddWarnings(diagnostics, warnings);
  return warnings;
}

// Looks each system up by the x and y that the survey filled in.
void MarkKnowledge(const campaign::Edition& edition, std::vector<SystemValues>& systems) {
  for (SystemValues& system : systems) system.known = edition.At(system.x, system.y);
}

}  // namespace sw::batch
