// The help viewer that every menu's help key opens, over the help file SW.HLP.
#pragma once

#include <string_view>

#include "platform/disk.h"

namespace sw {

struct ProgramState;

// The help viewer: the section titled `title`, then the section of one key of `keys` (the keys
// the menu explains, the first a space for "none"); "#" shows the copyright section. Opens and
// closes the help file SW.HLP; the last key read is left in lastKey.
void ShowHelp(ProgramState& state, std::string_view title, std::string_view keys);
// Searches the open help file forward for the header line `sectionName` (with its leading "*")
// and writes the section's lines up to its closing "+".
void ShowHelpSection(ProgramState& state, FileId helpFile, std::string_view sectionName);

}  // namespace sw
