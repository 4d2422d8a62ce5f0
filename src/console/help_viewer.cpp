// The help viewer over the help file SW.HLP: a page for each menu and for each of its keys.
//
// A section begins with a line "*" and its name (the whole line compared exactly) and ends with a
// line "+". The file is read forwards once per request, so a key's section is found only when it
// stands after its menu's section.
#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "model/program_state.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr std::string_view kHelpFileName = "SW.HLP";
constexpr std::size_t kHelpLineLength = 80;
constexpr int kHelpTextColour = 11;

// Reads the next line into `line`; false at the end of the file or on a read error (`ok` false).
bool NextLine(Disk& disk, FileId file, std::string& line, bool& ok) {
  if (disk.Eof(file)) return false;
  if (disk.ReadLine(file, line, kHelpLineLength) != kDiskOk) {
    ok = false;
    return false;
  }
  return true;
}

}  // namespace

void ShowHelpSection(ProgramState& state, FileId helpFile, std::string_view sectionName) {
  TextConsole& console = state.pc.console;
  Disk& disk = state.pc.disk;
  ShowScreenHeader(state);
  bool ok = true;
  std::string line;
  while (NextLine(disk, helpFile, line, ok) && line != sectionName) {
  }
  SetTextColour(state, kHelpTextColour);
  while (NextLine(disk, helpFile, line, ok) && line != "+") console.WriteLine(line);
  SetTextColour(state, 15);
  console.GotoXY(50, 25);
  console.Write(".......press any key");
  state.IoOk = ok;
  if (!ok) ShowFileWarning(state, FileWarning::HelpFile);
}

void ShowHelp(ProgramState& state, std::string_view title, std::string_view keys) {
  Disk& disk = state.pc.disk;
  FileId helpFile = 0;
  state.IoOk = disk.OpenRead(kHelpFileName, helpFile) == kDiskOk;
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::HelpFile);
    return;
  }
  const std::string menuSection = "*" + std::string(title);
  ShowHelpSection(state, helpFile, menuSection);

  auto listed = [&] { return state.lastKey == '#' || keys.find(state.lastKey) != keys.npos; };
  // A demonstration never waits for a key, so its pauses do not hold the prompt open.
  do {
    GetKey(state);
  } while (!listed() && state.demoState == DemoState::Off);

  if (listed() && state.lastKey != ' ') {
    ShowHelpSection(state, helpFile,
                    state.lastKey == '#' ? std::string("*COPYRIGHT") : menuSection + state.lastKey);
  }
  disk.Close(helpFile);
  GetKey(state);
}

}  // namespace sw
