// Operations not written yet: each returns at once until its subsystem fills it in.
#include "editor/editor.h"

namespace sw {

void EditSystem(ProgramState&) {}

}  // namespace sw
