// The system editor: changing, deleting, generating and restricting one system of the sector.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/sector.h"

namespace sw {

struct ProgramState;

// Main menu E: chooses a cell and edits its record in place.
void EditSystem(ProgramState& state);
// The editor on the chosen cell (cellX, cellY), from entering the graphics screen until X.
void EditChosenCell(ProgramState& state);
// The star key table; delivers the chosen code in ReplacementCode and sets the done flag.
// companion: false for the primary slot (which also offers a binary pair, a black hole and a
// protostar), true for a companion star in an orbit.
void ChooseStarType(ProgramState& state, bool companion);
// Replaces the first character of the chosen orbit's slot by lastKey and sets the done flag.
void ReplaceOrbitSymbol(ProgramState& state);

// Deletes `count` characters at 1-based `position`; characters beyond the end are not there to
// delete.
void DeleteText(SystemRecord& record, std::size_t position, std::size_t count);
// Inserts `text` at 1-based `position`, at the end when the position lies beyond it; the result
// keeps its first 40 characters.
void InsertText(SystemRecord& record, std::size_t position, std::string_view text);

}  // namespace sw
