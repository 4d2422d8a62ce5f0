// The system editor's program-wide state: the record as it was when the editor was opened, the
// action chosen from its menu, and the values its sub-menus hand back.
#pragma once

#include "model/bounded_text.h"
#include "model/sector.h"

namespace sw {

enum class EditorAction { Primary, Orbit, Z, Delete, Generate, Maps, Cancel, Exit, Security, Help };

struct EditorState {
  SystemRecord EditBackup;  // the cell's record on entry; cancelling restores it
  EditorAction EditAction = EditorAction::Help;
  int orbitNumber = -1;            // the orbit being replaced, 1..17; -1 while none is chosen
  BoundedText<2> ReplacementCode;  // the star code the star chooser delivers
  bool done = false;               // ends the key loops of the star chooser and the orbit menu
};

}  // namespace sw
