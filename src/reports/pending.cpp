// Operations not written yet: each returns at once until its subsystem fills it in.
#include "reports/reports.h"

namespace sw {}  // namespace sw
