// `stellwright campaign FILE.SEC [--out FILE] [--force | --update]`: a campaign file to start
// from, beside the sector (NAME.campaign.toml), with a name for every system and every world,
// ringworld and gas giant and the comments that show what else can go where; or, with --update,
// the sections of the systems that an existing one lacks, appended to it.
#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}  // namespace CLI

namespace sw::batch {

inline constexpr const char* kCampaignSummary =
    "A campaign file to start from: names for every system and world, notes to fill in";
inline constexpr const char* kCampaignExample =
    "  stellwright campaign sectors/RIM1.SEC\n"
    "  stellwright campaign sectors/RIM1.SEC --update";

// Runs the command once its options are parsed: the exit code; what it did on `out`, warnings
// and failures on `err`.
using CampaignRun = std::function<int(std::ostream& out, std::ostream& err)>;

// Declares the command's arguments and options on its part of the command line.
CampaignRun DeclareCampaign(CLI::App& command);

}  // namespace sw::batch
