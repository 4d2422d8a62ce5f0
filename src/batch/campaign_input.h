// The campaign file of a sector for the commands that read one (atlas, report, render): the file
// that --campaign names, else NAME.campaign.toml beside the sector file when there is one; and the
// sector as the edition a command writes tells it (campaign/knowledge.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "batch/body_survey.h"
#include "campaign/campaign.h"
#include "campaign/knowledge.h"
#include "model/sector.h"

namespace sw::batch {

struct SectorCampaign {
  std::string path;  // the file read; "" when there is none
  campaign::Campaign campaign;

  bool Found() const { return !path.empty(); }
};

// The campaign of the sector file read from `sectorFound` (the path the sector was read from):
// `given` when not "", else the file beside the sector when there is one. A file that is not TOML
// is a Failure of usage naming its file, line and column; one that cannot be read, or a given one
// that is missing, a Failure. What the file holds that the campaign or the sector has no place
// for is a warning each ("FILE:LINE: ..."), at the end of `warnings`; the rest is used.
SectorCampaign ReadSectorCampaign(const std::string& sectorFound, const std::string& given,
                                  const SectorGrid& grid, std::vector<std::string>& warnings);

// One sector file with its campaign (`given`, else the file beside it), for the commands that
// read one: the warnings of both on `err`.
struct SectorWithCampaign {
  SectorGrid grid;
  SectorCampaign campaign;
};
SectorWithCampaign LoadSectorWithCampaign(const std::string& path, const std::string& given,
                                          std::ostream& err);

// Warnings for the moon entries of the campaign whose body, as the survey found it, has no moon
// of that index: there is no telling without the survey, so they come once the systems are known.
std::vector<std::string> MoonWarnings(const SectorCampaign& campaign,
                                      const std::vector<SystemValues>& systems);

// Each system's values told what the edition knows of it.
void MarkKnowledge(const campaign::Edition& edition, std::vector<SystemValues>& systems);

}  // namespace sw::batch
