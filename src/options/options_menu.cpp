// The special options menu: beep, tone, palette, map printer type, printer set-up, directories
// and the security menu.
#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "console/printer_output.h"
#include "model/program_state.h"
#include "options/options.h"
#include "pictures/picture_tools.h"
#include "pictures/title_picture.h"
#include "platform/pc.h"
#include "storage/sector_files.h"

namespace sw {

namespace {

constexpr int kHighestTone = 3200;
constexpr int kLowestTone = 50;
// Must equal the number of kPrinter values, which run from 0 to 3 without a gap, because M steps
// through them by remainder.
constexpr int kPrinterTypeCount = 4;

// The palette that C selects next, and how the menu names it.
DisplayPalette NextPalette(DisplayPalette palette) {
  switch (palette) {
    case DisplayPalette::Mono2:
      return DisplayPalette::Colour;
    case DisplayPalette::Colour:
      return DisplayPalette::Mono1;
    case DisplayPalette::Mono1:
    case DisplayPalette::NotSelected:  // shown like Mono 1 on the graphics screen
      break;
  }
  // Mono 1 and a palette not yet selected both go on to Mono 2, so the full cycle is Mono 2,
  // Colour, Mono 1 and back.
  return DisplayPalette::Mono2;
}

// Takes the palette in use but returns the name of the one that C would select next, so its cases
// must change together with those of NextPalette: for Mono 2 it names Colour.
std::string_view PaletteText(DisplayPalette palette) {
  switch (palette) {
    case DisplayPalette::Mono2:
      return "Colour [Red / Yellow / Green]";
    case DisplayPalette::Colour:
      return "Mono 1 [Cyan / Magenta / White]";
    case DisplayPalette::Mono1:
    case DisplayPalette::NotSelected:
      break;
  }
  return "Mono 2 [Red / White / Blue, not all CGA cards]";
}

// The default case serves kPrinterEpsonSmall, the initial setting, along with any value outside
// the known types.
std::string_view PrinterTypeText(int type) {
  switch (type) {
    case kPrinterEpsonLarge:
      return "Epson graphics\n\r  - large slow map";
    case kPrinterGeneric:
      return "Generic printer\n\r  - MUST be capable of 100+ character width, full screen dump "
             "N/A!";
    case kPrinterPlotter:
      return "Tandy CGP-115 Plotter/Printer\n\r  - SLOW, press any key to stop, full screen dump "
             "N/A!";
    default:
      return "Epson graphics\n\r  - small fast map";
  }
}

void WriteFreeSpace(ProgramState& state) {
  TextConsole& console = state.pc.console;
  // Whole-number division drops a started kilobyte, so 2047 shows as 1.
  console.Write(std::to_string(state.pc.disk.FreeSpace() / 1024));
  console.WriteLine(" kbytes free");
}

// Builds the whole menu from the current state, so a setting changed by a key shows its new value
// on the next pass of the loop in OptionsMenu.
void ShowMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  ShowScreenHeader(state);
  console.WriteLine("Special Program options\n\r");
  console.Write("[B] BEEP on or off\n\r[T] Change beep TONE, currently : ");
  console.Write(std::to_string(state.beepTone));
  console.Write("\n\r[C] Change COLOUR palette to ");
  console.WriteLine(PaletteText(state.displayPalette));
  console.WriteLine("  - mono palettes use special symbols for planets and colonies");
  console.Write("[M] Choose printer type for MAPS, currently : ");
  console.WriteLine(PrinterTypeText(state.mapPrinterType));
  console.WriteLine("[P] Set PRINTER page size");
  console.WriteLine("[D] DIRECTORY of all files\n\r[U] Directory of USER files");
  console.Write("[S] set SECURITY level, currently : ");
  console.WriteLine(std::to_string(state.securityLevel));
  console.WriteLine("\n\r[X] Return to main menu\n\r\n\r[H] HELP");
}

}  // namespace

void OptionsMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  // Every option comes back here and the menu is drawn afresh; X is the only key that leaves. A
  // key without a case changes no setting and just redraws.
  for (;;) {
    ShowMenu(state);
    GetKey(state);
    switch (state.lastKey) {
      case 'B':
        state.beepOn = !state.beepOn;
        break;
      case 'T':
        // Doubling from the initial 400 gives 800, 1600 and 3200; the next step, 6400, is over the
        // limit and wraps to 50. From there 100, 200 and 400 follow, so the cycle closes on the
        // same seven tones.
        state.beepTone *= 2;
        if (state.beepTone > kHighestTone) state.beepTone = kLowestTone;
        break;
      case 'C':
        // The new palette is stored first, so that the state handed to the graphics screen and the
        // title picture already holds it.
        state.displayPalette = NextPalette(state.displayPalette);
        EnterGraphicsScreen(state);
        AnimateTitle(state);
        break;
      case 'M':
        // The small Epson map, 3, wraps round to the large one: (3 + 1) % 4 = 0.
        state.mapPrinterType = (state.mapPrinterType + 1) % kPrinterTypeCount;
        break;
      case 'P':
        PrinterSetUp(state);
        break;
      case 'D':
        ListFiles(state, "*.*");
        console.Write("\n\r");
        WriteFreeSpace(state);
        // Holds the listing until a key is pressed, since the loop would otherwise go straight on
        // to draw the menu. The key is used up here: an X pressed now does not leave the menu.
        GetKey(state);
        break;
      case 'U':
        // The three listings share one free space figure and one wait for a key.
        ListFiles(state, "*.SEC");
        ListFiles(state, "*.DOC");
        ListFiles(state, "*.TXT");
        WriteFreeSpace(state);
        GetKey(state);
        break;
      case 'S':
        SecurityMenu(state);
        break;
      case 'H':
        ShowHelp(state, "OPTIONS MENU", " BTCMPDUSX");
        break;
      case 'X':
        return;
      default:
        break;
    }
  }
}

}  // namespace sw
