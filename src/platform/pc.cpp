#include "platform/pc.h"

namespace sw {

Pc::Pc(Host& host) : host_(host) {}

}  // namespace sw
