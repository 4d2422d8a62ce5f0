// Operations not written yet: each returns at once until its subsystem fills it in.
#include "generator/generator.h"

namespace sw {

void PlaceSystems(ProgramState&) {}
void RunGridPass(ProgramState&) {}
void GenerateSystem(ProgramState&) {}

}  // namespace sw
