// The poster of a sector (poster.svg): the whole sector in the chart's oblique projection as
// vector graphics, sized for A3 landscape and sharp at any larger size: the chart's grid and axis
// digits, each system's drop line from its floor cell and its marker by what stands at its centre,
// its label (location code and name), the routes within the jump range with their lengths, a
// legend and the title. It draws what the map holds and nothing else: the players' edition passes
// only what the players know.
#pragma once

#include <string>

#include "batch/sector_map.h"

namespace sw::batch {

// A standalone SVG document (UTF-8).
std::string PosterSvg(const SectorMap& map);

}  // namespace sw::batch
