#include "storage/sector_files.h"

#include <algorithm>
#include <cctype>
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

namespace {

// L after its file name is known: reads the records, then shows the description.
void ReadSectorAndDescription(ProgramState& state, std::string_view sectorFile,
                              std::string_view descriptionFile) {
  // On failure the sector in memory is the previous one, and the count follows it.
  SectorGrid grid = state.grid;
  state.IoOk = ReadSectorFile(state.pc.disk, sectorFile, grid) == kDiskOk;
  SetSector(state, grid);
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::SectorLoad);
    return;
  }
  state.pc.console.WriteLine("Sector file loaded");
  ShowTextFile(state, descriptionFile);
}

// The description beside a sector file: FILE.DOC for FILE.SEC (any case) or FILE.
std::string DescriptionFileOf(std::string_view sectorFile) {
  constexpr std::string_view kExtension = ".SEC";
  std::string_view stem = sectorFile;
  if (stem.size() >= kExtension.size()) {
    const std::string_view tail = stem.substr(stem.size() - kExtension.size());
    const bool isSec = std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) == b;
    });
    if (isSec) stem.remove_suffix(kExtension.size());
  }
  return std::string(stem) + ".DOC";
}

}  // namespace

void LoadSector(ProgramState& state) {
  ShowScreenHeader(state);
  state.pc.console.WriteLine("Loading Sector Data");
  const SectorFileName sectorFileName = AskSectorFileName(state);
  ReadSectorAndDescription(state, sectorFileName.str(), state.textFileName.str());
}

void LoadSectorFile(ProgramState& state, std::string_view path) {
  ShowScreenHeader(state);
  state.pc.console.WriteLine("Loading Sector Data");
  // The name as L writes it once it is known.
  state.pc.console.WriteLine(" " + std::string(path));
  const std::string description = DescriptionFileOf(path);
  state.textFileName = description;
  ReadSectorAndDescription(state, path, description);
}

void SetSector(ProgramState& state, const SectorGrid& grid) {
  state.grid = grid;
  state.systemCount = CountSystems(state.grid);
  state.cellX = kSectorSize - 1;
  state.cellY = kSectorSize - 1;
}

}  // namespace sw
