// Every body of a system with its values, for the JSON and CSV reports and the atlas: the zoom
// screen's steps run one system at a time, as the data menu's printed details of all systems run
// them, each body's figures worked out as its printed report would work them out.
#pragma once

#include <string>
#include <vector>

#include "batch/sector_operations.h"
#include "campaign/knowledge.h"
#include "model/sector.h"
#include "zoom/body_figures.h"

namespace sw::batch {

class BatchMachine;

struct SystemValues {
  int x = 0, y = 0, z = 0;
  std::string location;  // the x, y and z digits
  std::string record;
  bool restricted = false;
  std::vector<BodyFigures> bodies;  // the centre first, then the orbits
  // What the edition tells of it: the players' edition of a charted system its place, its centre,
  // its name and summary alone (its record cut to them, so that its values hold nothing more).
  campaign::Knowledge known = campaign::Knowledge::Surveyed;
};

// AsPrinted draws what the printed details draw meanwhile (the chart, the markers, a strip for
// each body); DataOnly runs the same steps with the drawing switched off, which gives the same
// values much faster (what is printed never depends on the pixels).
enum class SurveyDrawing { AsPrinted, DataOnly };

// The values of every body of the systems in the given cells of the sector in memory (cells
// without a system give none), in the order given.
std::vector<SystemValues> SurveySystems(BatchMachine& machine, const std::vector<Cell>& cells,
                                        SurveyDrawing drawing = SurveyDrawing::DataOnly);

}  // namespace sw::batch
