// Operations not written yet: each returns at once until its subsystem fills it in.
#include "reports/reports.h"

namespace sw {

void PrintOneSystem(ProgramState&) {}
void PrintAllSystems(ProgramState&) {}
void PrinterSetUp(ProgramState&) {}

}  // namespace sw
