// Operations not written yet: each returns at once until its subsystem fills it in.
#include "sectorview/selection.h"

namespace sw {

void SelectSystem(ProgramState&, int) {}

}  // namespace sw
