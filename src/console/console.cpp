/*
 * Gives the screens their common console behaviour, working on the devices in `state.pc` and the
 * settings in ProgramState. GetKey is the single place here where keys are read: it leaves its
 * result in `lastKey`, or only pauses while a demonstration runs, so the warning and text screens
 * that end with it work in both cases. EnterGraphicsScreen sets `graphicsActive`, and
 * ShowScreenHeader uses it to return to text mode. ShowTextFile reports failures through `IoOk`
 * and the file warning screen.
 */
#include "console/console.h"

#include <array>
#include <cstdint>
#include <string>

#include "model/program_state.h"
#include "platform/digit_glyphs.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kBeepMs = 200;
constexpr int kDemoPauseMs = 1500;
constexpr std::size_t kTextFileLineWidth = 80;

constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// 11, 12 and 13 fall to the default and get "th", unlike 21, 22 and 23.
const char* DaySuffix(int day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    default:
      return "th";
  }
}

// The switch has no default: NotSelected breaks out to the final return, which also covers a value
// outside the enumeration.
const char* PaletteName(DisplayPalette palette) {
  switch (palette) {
    case DisplayPalette::Mono1:
      return "Mono 1";
    case DisplayPalette::Mono2:
      return "Mono 2";
    case DisplayPalette::Colour:
      return "Colour";
    case DisplayPalette::NotSelected:
      break;
  }
  return "Not Selected";
}

// The box of the warning screens: an empty line and the steady or blinking "WARNING".
void WriteWarningTitle(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("");
  // 140 is 128 + 12, blinking light red. Outside the colour palette SetTextColour makes it plain
  // white, so the word is then steady.
  SetTextColour(state, 140);
  console.WriteLine("WARNING");
  // The callers rely on this colour for the message they write next.
  SetTextColour(state, 14);
}

}  // namespace

// The mask 0x8F keeps bits 0 to 3 and bit 7 and drops the background bits: 30 becomes 14, while
// 140 stays 140. In the other palettes the blink bit is lost as well.
void SetTextColour(ProgramState& state, int colour) {
  // Foreground and blink bit only, as the text attribute holds them.
  const int c = state.displayPalette == DisplayPalette::Colour ? (colour & 0x8F) : 15;
  state.pc.console.SetTextColour(c);
}

// While a demonstration is running or interrupted, `lastKey` keeps its earlier value, so a caller
// must not take it for a fresh answer.
void GetKey(ProgramState& state) {
  Pc& pc = state.pc;
  if (state.demoState != DemoState::Off) {
    // A demonstration runs: every key wait is a pause, and a key pressed meanwhile stays in
    // the buffer for the demonstration to see.
    pc.clock.Delay(kDemoPauseMs);
    // The key is only noticed, not read. Interrupted still differs from Off, so later calls go on
    // pausing until other code resets the state.
    if (pc.keyboard.KeyPressed()) state.demoState = DemoState::Interrupted;
    return;
  }
  if (state.beepOn) {
    pc.speaker.Tone(state.beepTone);
    pc.clock.Delay(kBeepMs);
    pc.speaker.NoTone();
  }
  std::uint8_t key = pc.keyboard.ReadKey();
  // Only the letters a to z are changed, so callers can compare with capitals alone; digits, signs
  // and codes above 127 pass as they are.
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  state.lastKey = static_cast<char>(key);
  // A lone Esc has nothing waiting behind it and stays in `lastKey` as Esc. The second code must
  // be taken out here, or the next wait would read it as a key of its own.
  if (key == kKeyEsc && pc.keyboard.KeyPressed()) {
    // An extended key: the second code is read and the key counts as a space.
    pc.keyboard.ReadKey();
    state.lastKey = ' ';
  }
}

void ShowScreenHeader(ProgramState& state) {
  TextConsole& console = state.pc.console;
  // Either sign of graphics is enough, so the header also recovers when the flag and the console's
  // real mode differ.
  if (state.graphicsActive || console.IsGraphics()) {
    console.SetMode(VideoMode::Text80);
  } else {
    // The full window is restored first, because a screen before this one may have left a smaller
    // one.
    console.SetWindow(1, 1, kTextColumns, kTextRows);
    console.ClearScreen();
  }
  state.graphicsActive = false;

  SetTextColour(state, 15);
  console.WriteLine("Stellwright 1.22 (8087)");
  WriteClockLine(state);

  std::string status = state.systemCount == 0 ? "No" : std::to_string(state.systemCount);
  status += " systems in memory : Beep is ";
  status += state.beepOn ? "on" : "off";
  status += " : Display ";
  status += PaletteName(state.displayPalette);
  status += " : Security level ";
  status += std::to_string(state.securityLevel);
  status += "\n\r";
  console.WriteLine(status);

  // Whatever is written after the header appears in this colour unless the caller sets another.
  SetTextColour(state, 10);
}

void WriteClockLine(ProgramState& state) {
  const DateTime now = state.pc.clock.Now();
  std::string line = "Time is " + std::to_string(now.hour) + ".";
  // Minutes are padded but hours are not: hour 9 and minute 5 give "9.05".
  if (now.minute < 10) line += "0";
  line += std::to_string(now.minute);
  line += " hours on ";
  // Weekdays count from 0 (Sunday) and months from 1. A value out of range leaves the name empty
  // instead of reading past the table.
  line += now.weekday >= 0 && now.weekday < 7 ? kWeekdayNames[now.weekday] : "";
  line += ", " + std::to_string(now.day) + DaySuffix(now.day) + " of ";
  line += now.month >= 1 && now.month <= 12 ? kMonthNames[now.month - 1] : "";
  line += " " + std::to_string(now.year);
  state.pc.console.WriteLine(line);
}

void EnterGraphicsScreen(ProgramState& state) {
  // Set for the next ShowScreenHeader, which then switches the mode back to text.
  state.graphicsActive = true;
  switch (state.displayPalette) {
    case DisplayPalette::Mono2:
      state.pc.console.SetMode(VideoMode::GraphicsMono, 1);
      break;
    case DisplayPalette::Colour:
      state.pc.console.SetMode(VideoMode::Graphics4Colour, 2);
      break;
    case DisplayPalette::Mono1:
    case DisplayPalette::NotSelected:
      state.pc.console.SetMode(VideoMode::Graphics4Colour, 3);
      break;
  }
}

void DrawDigitGlyph(ProgramState& state, int x, int y, int digit, int colour) {
  // The digit indexes the glyph table directly, so anything but 0 to 9 draws nothing.
  if (digit < 0 || digit > 9) return;
  Graphics& graphics = state.pc.graphics;
  for (int row = 0; row < 5; ++row) {
    const std::uint8_t bits = kDigitGlyphs[digit][row];
    for (int column = 0; column < 6; ++column) {
      // Bit 7 is the leftmost column and bit 2 the sixth; the two lowest bits are not looked at. A
      // row of 0xE0 would set columns 0, 1 and 2.
      if (bits & (0x80 >> column)) graphics.Point(x + column, y + row, colour);
    }
  }
}

void MarkUnavailable(ProgramState& state, int column, int row) {
  state.pc.console.GotoXY(column, row);
  state.pc.console.Write("N/A");
}

void ShowNoSectorWarning(ProgramState& state) {
  TextConsole& console = state.pc.console;
  WriteWarningTitle(state);
  console.WriteLine("You have asked to see a sector, or use sector data,");
  console.WriteLine(
      "or save a sector, before loading or generating one\n\rPlease choose another option");
  console.WriteLine("");
  SetTextColour(state, 15);
  console.WriteLine("Press any key to continue");
  GetKey(state);
  SetTextColour(state, 14);
}

void ShowFileWarning(ProgramState& state, FileWarning kind) {
  ShowFileWarning(state, kind, state.textFileName.str());
}

void ShowFileWarning(ProgramState& state, FileWarning kind, std::string_view textFile) {
  TextConsole& console = state.pc.console;
  WriteWarningTitle(state);
  switch (kind) {
    case FileWarning::SectorLoad:
      console.WriteLine("Unable to load sector file");
      break;
    case FileWarning::SectorSave:
      console.WriteLine("Unable to save sector file");
      break;
    case FileWarning::TextFile:
      console.WriteLine("Unable to load text file " + std::string(textFile) +
                        ", or file does not exist");
      break;
    case FileWarning::HelpFile:
      console.WriteLine("Unable to load/find the HELP file SW.HLP");
      break;
    // Any other kind shows the title and the general advice without a line of its own.
    default:
      break;
  }
  console.WriteLine("");
  console.WriteLine(
      "Please check for errors before trying again\n\rThank you for your co-operation");
  console.WriteLine("");
  // One number is drawn on each warning, whether or not the line appears, so moving or removing
  // this call shifts the numbers that later code gets from `state.random`.
  if (state.random.RandomInt(6) == 0) console.WriteLine("The computer is YOUR friend");
  console.WriteLine("");
  SetTextColour(state, 15);
  console.WriteLine("Press any key to continue");
  GetKey(state);
}

void ShowTextFile(ProgramState& state) {
  ShowTextFile(state, state.textFileName.str());
}

void ShowTextFile(ProgramState& state, std::string_view name) {
  // An interrupted demonstration skips the file altogether and leaves `IoOk` as it was.
  if (state.demoState == DemoState::Interrupted) return;
  Pc& pc = state.pc;
  FileId file = 0;
  state.IoOk = pc.disk.OpenRead(name, file) == kDiskOk;
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::TextFile, name);
    return;
  }
  SetTextColour(state, 14);
  std::string line;
  while (!pc.disk.Eof(file)) {
    if (pc.disk.ReadLine(file, line, kTextFileLineWidth) != kDiskOk) {
      // A file that cannot be read to its end is a failure like one that cannot be opened.
      state.IoOk = false;
      break;
    }
    pc.console.WriteLine(line);
  }
  // Reached after a read error too, so the file is closed before the warning waits for a key.
  // Lines already written stay on the screen above it.
  pc.disk.Close(file);
  if (!state.IoOk) {
    ShowFileWarning(state, FileWarning::TextFile, name);
    return;
  }
  SetTextColour(state, 15);
  pc.console.WriteLine("");
  pc.console.WriteLine(state.demoState != DemoState::Off ? "Press Any Key To Interrupt"
                                                         : "Press Any Key To Continue");
  SetTextColour(state, 14);
  GetKey(state);
}

}  // namespace sw
