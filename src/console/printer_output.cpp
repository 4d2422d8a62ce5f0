/*
 * Sends text, printer set-up and the sector map to the printer. All but PrintScreen goes through
 * PrintText, which sets `IoOk` from each write. PrintMap reads the map back from the graphics
 * screen, so it must already be drawn there; it sets the window to the map's area and hands over
 * to the routine for `mapPrinterType`. The two Epson routines draw outlines as dot columns, the
 * generic one prints a character per pixel, and the plotter one turns runs of a colour into pen
 * strokes.
 */
#include "console/printer_output.h"

#include <cstdint>
#include <string>

#include "console/console.h"
#include "model/program_state.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr char kEsc = 27;
constexpr std::size_t kPrintTextCapacity = 255;

// The string is built byte by byte, so a zero code is kept as data and does not end the text.
std::string Bytes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(static_cast<std::uint8_t>(code));
  return text;
}

void PrintByte(ProgramState& state, int code) {
  const char byte = static_cast<char>(code);
  // The explicit length of 1 matters: blank parts of the map are zero bytes, and they must be sent
  // for the column count to come out right.
  PrintText(state, false, std::string_view(&byte, 1));
}

// Line spacing 1/6 inch, pica pitch, condensed print off.
void SendClosingBytes(ProgramState& state) {
  PrintText(state, true, Bytes({kEsc, '2', kEsc, 'P', 18}));
}

// One printer line per map column, the map's bottom row at the left: four printer columns per
// pixel, outlining the areas of one colour and framing the map.
void PrintEpsonLargeMap(ProgramState& state) {
  const Graphics& g = state.pc.graphics;
  // On a nine-pin Epson this sets 15/216 inch, five dot rows. The strokes below are six dots high,
  // so the last dot of one line falls on the first of the next and the outlines join.
  PrintText(state, true, Bytes({kEsc, '3', 15}));
  if (!state.IoOk) return;
  for (int x = 0; x < kMapWidth; ++x) {
    // ESC K announces 144 + 256 * 1 = 400 graphics bytes, four for each of 100 pixels. The loop
    // must send exactly that many, so a change of kMapHeight needs a new count here.
    PrintText(state, false, Bytes({kEsc, 'K', 144, 1}));
    if (!state.IoOk) return;
    for (int y = kMapHeight - 1; y >= 0; --y) {
      const int c = g.ReadPoint(x, y);
      int b[4] = {0, 0, 0, 0};
      // 252 is a full stroke of six dots, drawn where the colour differs from the pixel just
      // printed to the left, or at the map's edge. A pixel inside an area stays four zero bytes.
      if (y == kMapHeight - 1 || g.ReadPoint(x, y + 1) != c) b[0] = 252;
      if (x == 0 || g.ReadPoint(x - 1, y) != c) {
        for (int& byte : b) {
          // 128 is the top dot alone, the border with the previous printer line. Full strokes
          // already contain it and are left as they are.
          if (byte < 252) byte = 128;
        }
      }
      if (x == kMapWidth - 1) {
        for (int& byte : b) {
          // Adds the sixth dot as the frame's last edge: 0 becomes 4 and 128 becomes 132. Skipping
          // 252 avoids adding a dot it already has.
          if (byte < 252) byte += 4;
        }
      }
      if (y == 0) b[3] = 252;
      for (int byte : b) PrintByte(state, byte);
      if (!state.IoOk) return;
    }
    PrintText(state, true, "");
    if (!state.IoOk) return;
  }
  SendClosingBytes(state);
}

// A wide text printer: one condensed line of 100 characters per map column.
void PrintGenericMap(ProgramState& state) {
  static constexpr char kPixelCharacters[4] = {' ', '+', '*', 'x'};
  const Graphics& g = state.pc.graphics;
  PrintText(state, true, Bytes({kEsc, '3', 10}));
  // Turns condensed print on; the 18 in the closing bytes turns it off again.
  PrintText(state, true, Bytes({15}));
  if (!state.IoOk) return;
  for (int x = 0; x < kMapWidth; ++x) {
    for (int y = kMapHeight - 1; y >= 0; --y) {
      const int c = g.ReadPoint(x, y);
      // The mask keeps the index within the four characters whatever ReadPoint returns.
      PrintText(state, false, std::string(1, kPixelCharacters[c & 3]));
    }
    if (!state.IoOk) return;
    PrintText(state, true, "");
  }
  SendClosingBytes(state);
}

void SendPlotterTrailer(ProgramState& state) {
  PrintText(state, true, Bytes({17}));
  for (int i = 0; i < 5; ++i) PrintText(state, true, "");
}

// Upright horizontal pen strokes, one pass per pen; a key pressed stops the plot at once and
// stays waiting. The plotter is sent everything whatever the printer reports.
void PrintPlotterMap(ProgramState& state) {
  const Graphics& g = state.pc.graphics;
  SendPlotterTrailer(state);
  PrintText(state, true, Bytes({18}));
  state.pc.clock.Delay(500);
  PrintText(state, true, "I");
  // Indexed by pixel colour. The passes start at 1, so colour 0 is background and is not plotted.
  static constexpr const char* kPens[4] = {"", "C2", "C3", "C1"};
  for (int p = 1; p <= 3; ++p) {
    PrintText(state, true, kPens[p]);
    PrintText(state, true, "H");
    for (int r = 0; r < kMapHeight; ++r) {
      // Two plotter steps per pixel, with rows going down as negative values: row 10 is at -20.
      const std::string y = std::to_string(-2 * r);
      PrintText(state, true, "M0," + y);
      bool penDown = false;
      // Runs one column past the map, where the -1 matches no pen and so ends a stroke that
      // reaches the right edge. A run from x = 5 to 8 is sent as a move to 10 and a line to 18.
      for (int x = 0; x <= kMapWidth; ++x) {
        if (state.pc.keyboard.KeyPressed()) return;
        const int d = g.ReadPoint(x, r + 1);  // -1 beyond the map
        if (penDown && d != p) {
          PrintText(state, true, "D" + std::to_string(2 * x) + "," + y);
          penDown = false;
        }
        if (!penDown && d == p) {
          PrintText(state, true, "M" + std::to_string(2 * x) + "," + y);
          penDown = true;
        }
      }
    }
  }
  SendPlotterTrailer(state);
}

// One printer line per map row, two printer columns per pixel.
void PrintEpsonSmallMap(ProgramState& state) {
  const Graphics& g = state.pc.graphics;
  // 9/216 inch is three dot rows, and the strokes here are four dots high (240), so neighbouring
  // lines again share a dot.
  PrintText(state, true, Bytes({kEsc, '3', 9}));
  if (!state.IoOk) return;
  for (int y = 0; y < kMapHeight; ++y) {
    // 184 + 256 * 1 = 440 bytes, two for each of 220 pixels; the count is tied to kMapWidth.
    PrintText(state, false, Bytes({kEsc, 'K', 184, 1}));
    if (!state.IoOk) return;
    for (int x = 0; x < kMapWidth; ++x) {
      const int c = g.ReadPoint(x, y);
      int b[2] = {0, 0};
      if (x == 0 || g.ReadPoint(x - 1, y) != c) b[0] = 240;
      if (y == 0 || g.ReadPoint(x, y - 1) != c) {
        for (int& byte : b) {
          if (byte < 240) byte = 128;
        }
      }
      if (y == kMapHeight - 1) {
        for (int& byte : b) {
          // The fourth dot closes the frame at the bottom: 0 becomes 16 and 128 becomes 144.
          if (byte < 240) byte += 16;
        }
      }
      if (x == kMapWidth - 1) b[1] = 252;
      PrintByte(state, b[0]);
      PrintByte(state, b[1]);
      if (!state.IoOk) return;
    }
    PrintText(state, true, "");
    if (!state.IoOk) return;
  }
  SendClosingBytes(state);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void PrintText(ProgramState& state, bool lineEnd, std::string_view text) {
  // Text beyond 255 characters is cut off, but the line end is still sent. `IoOk` tells of this
  // write alone, so a caller has to test it before the next one.
  state.IoOk = state.pc.printer.Write(text.substr(0, kPrintTextCapacity), lineEnd ? "\r\n" : "");
}

void PrintScreen(ProgramState& state) {
  state.IoOk = state.pc.printer.PrintScreen(state.pc.console);
}

void PrinterSetUp(ProgramState& state) {
  TextConsole& console = state.pc.console;
  console.WriteLine("Set Up Procedure\n\rSwitch printer on, move to top of form");
  do {
    console.WriteLine("Enter page length eg. 66 [US size] 70 [English A4 paper]");
    for (;;) {
      const std::string line = state.pc.keyboard.ReadLine(kPrintTextCapacity);
      // Other input is read again without a message. Only the first two characters count, so "66
      // lines" gives 66 and a single digit must be typed as "06".
      if (line.size() >= 2 && IsDigit(line[0]) && IsDigit(line[1])) {
        state.pageLength = 10 * (line[0] - '0') + (line[1] - '0');
        break;
      }
    }
    console.Write("Your page is " + std::to_string(state.pageLength));
    console.WriteLine(" Lines long [y/n]");
    GetKey(state);
  } while (state.lastKey != 'Y');
  // Sent once, after the length is confirmed: ESC C sets the page length in lines and ESC N 4
  // skips four lines at each page end.
  PrintText(state, true, Bytes({kEsc, 'C', state.pageLength, kEsc, 'N', 4}));
}

void PrintMap(ProgramState& state) {
  // Makes ReadPoint count from the map's own corner, as the loops of all four map routines expect.
  state.pc.graphics.SetWindow(kMapLeft, kMapTop, kMapRight, kMapBottom);
  switch (state.mapPrinterType) {
    case kPrinterEpsonLarge:
      PrintEpsonLargeMap(state);
      break;
    case kPrinterGeneric:
      PrintGenericMap(state);
      break;
    case kPrinterPlotter:
      PrintPlotterMap(state);
      break;
    // Any other printer type gets the small Epson map.
    default:
      PrintEpsonSmallMap(state);
      break;
  }
}

}  // namespace sw
