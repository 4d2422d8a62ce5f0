#include "storage/sector_files.h"

#include <cstddef>
#include <string>

#include "console/console.h"
#include "model/sector.h"
#include "platform/pc.h"
#include "storage/sector_file_format.h"

namespace sw {

namespace {

constexpr std::size_t kFileNameField = 20;

}  // namespace

void ListFiles(ProgramState& state, std::string_view pattern) {
  TextConsole& console = state.pc.console;
  for (const std::string& name : state.pc.disk.FindFiles(pattern)) {
    if (name.size() < kFileNameField) console.Write(std::string(kFileNameField - name.size(), ' '));
    console.Write(name);
  }
  console.WriteLine("");
}

SectorFileName AskSectorFileName(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("Sector files on disk are:");
  ListFiles(state, "*.SEC");
  console.Write(std::to_string(state.pc.disk.FreeSpace() / 1024));
  console.WriteLine(" Kbytes free");

  std::string name;
  if (state.demoState != DemoState::Off) {
    name = "SAMPLE";
  } else {
    // The name is a path as the user typed it, relative to the current directory or absolute.
    while (name.empty()) {
      console.WriteLine("Enter File Name in format [d:]filename {without any extension} ");
      name = state.pc.keyboard.ReadLine(kSectorNameCapacity);
    }
  }
  state.textFileName = name + ".DOC";
  SectorFileName sectorFileName(name + ".SEC");
  console.WriteLine(" " + sectorFileName.str());
  return sectorFileName;
}

void SaveSector(ProgramState& state) {
  ShowScreenHeader(state);
  if (state.systemCount == 0) {
    ShowNoSectorWarning(state);
    return;
  }
  state.pc.console.WriteLine("Saving Sector Data");
  const SectorFileName sectorFileName = AskSectorFileName(state);

  state.IoOk = WriteSectorFile(state.pc.disk, state.grid, sectorFileName) == kDiskOk;
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::SectorSave);
    return;
  }
  state.cellX = kSectorSize - 1;  // where the pass over the grid ends
  state.cellY = kSectorSize - 1;
}

void LoadSector(ProgramState& state) {
  ShowScreenHeader(state);
  state.pc.console.WriteLine("Loading Sector Data");
  const SectorFileName sectorFileName = AskSectorFileName(state);

  // On failure the sector in memory is the previous one, and the count follows it.
  SectorGrid grid = state.grid;
  state.IoOk = ReadSectorFile(state.pc.disk, sectorFileName, grid) == kDiskOk;
  SetSector(state, grid);
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::SectorLoad);
    return;
  }
  state.pc.console.WriteLine("Sector file loaded");
  ShowTextFile(state);
}

void SetSector(ProgramState& state, const SectorGrid& grid) {
  state.grid = grid;
  state.systemCount = CountSystems(state.grid);
  state.cellX = kSectorSize - 1;
  state.cellY = kSectorSize - 1;
}

}  // namespace sw
