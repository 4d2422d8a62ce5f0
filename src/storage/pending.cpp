// Operations not written yet: each returns at once until its subsystem fills it in.
#include "storage/sector_files.h"

namespace sw {

void SaveSector(ProgramState&) {}
void LoadSector(ProgramState&) {}

}  // namespace sw
