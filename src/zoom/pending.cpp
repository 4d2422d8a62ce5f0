// Operations not written yet: each returns at once until its subsystem fills it in.
#include "zoom/zoom.h"

namespace sw {}  // namespace sw
