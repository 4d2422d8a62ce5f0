// Reading a campaign file (TOML 1.0 in UTF-8, NAME.campaign.toml beside NAME.SEC) into a
// Campaign, and checking it against the sector it belongs to. docs/campaign.md describes the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "campaign/campaign.h"
#include "model/sector.h"

namespace sw::campaign {

// A message about a place in a file.
struct Diagnostic {
  std::string file;
  int line = 0;    // from 1; 0 for the file as a whole
  int column = 0;  // from 1; 0 for the line as a whole
  std::string message;

  // "file:line:column: message", "file:line: message" or "file: message".
  std::string Text() const;
};

enum class ReadOutcome {
  Read,        // the campaign holds what the file says (the warnings say what was left aside)
  NotFound,    // there is no file at the path
  Unreadable,  // a folder, no permission, a read error
  BadSyntax,   // not TOML (a syntax error, invalid UTF-8): `error` names its line and column
};

struct CampaignRead {
  ReadOutcome outcome = ReadOutcome::Read;
  Diagnostic error;                  // why it was not read, for every outcome but Read
  Campaign campaign;                 // empty unless Read
  std::vector<Diagnostic> warnings;  // in the order of their lines
  std::string text;                  // the file's bytes, as ReadCampaignFile read them

  bool Ok() const { return outcome == ReadOutcome::Read; }
};

// Reads the text of a campaign file; `file` names it in the messages. What the file holds that
// the campaign has no place for (an unknown key, a key that is no location code, slot or moon
// index, a value of the wrong type), a `players` value that cannot be read (the system then
// counts as unknown), a second system, body or moon with a name already given and a line break
// in a one-line text each give a warning with the line, and the rest is used.
CampaignRead ParseCampaign(std::string_view text, const std::string& file);

// Reads the file at `path` (named by `path` in the messages).
CampaignRead ReadCampaignFile(const std::string& path);

// Warnings for the entries that the sector has no place for: a location where it holds no
// system, a slot of a system that holds nothing. They are kept in the campaign (and read by
// nothing else) so that a system put back with the editor finds its notes again.
std::vector<Diagnostic> CheckAgainstSector(const Campaign& campaign, const SectorGrid& grid,
                                           const std::string& file);

// The campaign file of a sector file: NAME.campaign.toml in the same folder as NAME.SEC (the
// extension .SEC in any case is replaced; a name without it gets .campaign.toml added).
std::string CampaignPathFor(const std::string& sectorPath);

}  // namespace sw::campaign
