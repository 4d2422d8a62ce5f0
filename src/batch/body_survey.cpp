/*
 * Collects the figures of each body by running the steps of the printed details on the emulated
 * machine, with a callback that stores a body's figures where its report would be printed. One
 * machine state serves the whole list of cells, so the screen, the mode and the chart are set up
 * once, before the loop.
 */
#include "batch/body_survey.h"

#include "batch/batch_machine.h"
#include "console/console.h"
#include "model/program_state.h"
#include "reports/system_reports.h"

namespace sw::batch {

std::vector<SystemValues> SurveySystems(BatchMachine& machine, const std::vector<Cell>& cells,
                                        SurveyDrawing drawing) {
  const DrawingSwitch drawingSwitch(machine, drawing == SurveyDrawing::DataOnly);
  ProgramState& state = *machine.state;
  // The data menu's screen and mode, and the chart that the printed details draw first.
  ShowScreenHeader(state);
  state.ReportMode = ReportKind::Printed;
  DrawDetailsChart(state);

  std::vector<SystemValues> systems;
  for (const Cell& cell : cells) {
    if (!IsSystemPresent(state.grid, cell.x, cell.y)) continue;
    SystemValues& system = systems.emplace_back();
    const SystemRecord& record = state.grid.At(cell.x, cell.y);
    system.record = record.str();
    system.restricted = IsRestricted(record);
    // One more than the orbits, for the centre.
    system.bodies.reserve(kOrbitCount + 1);
    // Each body's figures in place of its printed report.
    PrintSystemOnChart(state, cell, [&system](ProgramState& s) {
      WorkOutBodyFigures(s, system.bodies.emplace_back());
    });
    system.x = cell.x;
    system.y = cell.y;
    system.z = state.cellZ;
    // The digits are joined without separators: 0, 4 and 3 give 043.
    system.location =
        std::to_string(system.x) + std::to_string(system.y) + std::to_string(system.z);
  }
  state.ReportMode = ReportKind::Interactive;
  return systems;
}

}  // namespace sw::batch
