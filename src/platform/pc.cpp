#include "platform/pc.h"

namespace sw {

Pc::Pc(Host& host) : host_(host) {
  // The shipped files: the installed copy first, then the source tree's (runs from a build).
  disk.SetDataDirectories({STELLWRIGHT_INSTALL_DATA_DIR, STELLWRIGHT_SOURCE_DATA_DIR});
}

}  // namespace sw
