/*
 * Checks the bytes that text printing, printer set-up and map printing send, mostly against exact
 * expected strings. A test fills the text screen or the map, calls the printing function on the
 * shared state, and reads the output back with Printed(), which holds everything sent since the
 * output was opened. The map tests go through PrintAs, which selects the printer type in the state
 * before printing. Whether the last output succeeded is left in state.IoOk, so failures show both
 * there and in where the bytes stop.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/printer_output.h"
#include "model/program_state.h"
#include "reports/printing_fixture.h"
#include "reports/reports.h"

namespace sw::test {
namespace {

const std::string kClosing = Bytes({27, '2', 27, 'P', 18}) + "\r\n";

// How often the text appears on the text screen.
int CountOnScreen(const Pc& pc, const std::string& text) {
  // The 25 rows are joined without a separator, so a text that wraps from column 79 into the next
  // row is found as well.
  std::string screen;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      screen += static_cast<char>(pc.console.Cell(column, row).character);
    }
  }
  int count = 0;
  for (auto at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
    ++count;
  }
  return count;
}

using PrintTextTest = PrintingTest;

TEST_F(PrintTextTest, SendsTheTextWithOrWithoutALineEndAndRecordsTheOutcome) {
  PrintText(state, false, "ab");
  EXPECT_TRUE(state.IoOk);
  PrintText(state, true, "c");
  // A text is cut at 255 characters but keeps its line end, so the 300 z's come out as 255 + 2 =
  // 257 bytes.
  PrintText(state, true, std::string(300, 'z'));
  EXPECT_EQ(Printed(), "abc\r\n" + std::string(255, 'z') + "\r\n");

  pc.printer.SetFailing(true);
  PrintText(state, true, "lost");
  EXPECT_FALSE(state.IoOk);
  // The failed text adds nothing: 5 bytes are "abc" with its line end, 257 the cut line.
  EXPECT_EQ(Printed().size(), 5u + 257u);
}

TEST_F(PrintTextTest, PrintScreenCopiesTheTextScreen) {
  pc.console.Write("Analysis");
  PrintScreen(state);
  const std::string printed = Printed();
  // Each of the 25 rows goes out at its full 80 columns plus CR and LF, trailing blanks included.
  EXPECT_EQ(printed.size(), 25u * 82u);
  EXPECT_EQ(printed.substr(0, 8), "Analysis");
}

class PrinterSetUpTest : public PrintingTest {};

TEST_F(PrinterSetUpTest, PageLength66SendsThePageAndPerforationSkip) {
  host.keys = {"66\r", "y"};
  PrinterSetUp(state);
  EXPECT_EQ(state.pageLength, 66);
  EXPECT_EQ(Printed(), Bytes({27, 'C', 66, 27, 'N', 4, 13, 10}));
  EXPECT_EQ(CountOnScreen(pc, "Your page is 66 Lines long [y/n]"), 1);
}

TEST_F(PrinterSetUpTest, NonDigitsAreReadAgainWithoutANewPrompt) {
  host.keys = {"7x\r", "70\r", "Y"};
  PrinterSetUp(state);
  EXPECT_EQ(state.pageLength, 70);
  EXPECT_EQ(CountOnScreen(pc, "Enter page length"), 1);
  EXPECT_EQ(Printed(), Bytes({27, 'C', 70, 27, 'N', 4, 13, 10}));
}

TEST_F(PrinterSetUpTest, AnyAnswerButYesAsksAgain) {
  // Nothing is sent before the length is confirmed: the refused 66 leaves no bytes, and only 72
  // reaches the printer.
  host.keys = {"66\r", "n", "72\r", "Y"};
  PrinterSetUp(state);
  EXPECT_EQ(state.pageLength, 72);
  EXPECT_EQ(CountOnScreen(pc, "Enter page length"), 2);
  EXPECT_EQ(Printed(), Bytes({27, 'C', 72, 27, 'N', 4, 13, 10}));
}

class PrintMapTest : public PrintingTest {
 protected:
  std::string PrintAs(int type) {
    state.mapPrinterType = type;
    PrintMap(state);
    return Printed();
  }
  void SetMapPixel(int x, int y, int colour) {
    // The map window is 220 pixels wide (100 to 319) and 100 high (34 to 133), so x and y count
    // from the map's own top left corner.
    pc.graphics.SetWindow(100, 34, 319, 133);
    pc.graphics.Point(x, y, colour);
  }
};

TEST_F(PrintMapTest, SmallEpsonMapOfOneColourOutlinesTheFrame) {
  FillMap(1);
  std::string expected = Bytes({27, '3', 9}) + "\r\n";
  for (int y = 0; y < 100; ++y) {
    // The last two bytes give the number of data bytes, low byte first: 184 + 1 * 256 = 440, two
    // for each of the 220 pixels.
    expected += Bytes({27, 'K', 184, 1});
    const int plus = y == 99 ? 16 : 0;
    for (int x = 0; x < 220; ++x) {
      // The left and right edge bytes replace the sum, they are not added to it. Row 0 therefore
      // starts 240, 128 and ends 128, 252, while row 99 starts 240, 16 and ends 16, 252.
      const int b1 = x == 0 ? 240 : (y == 0 ? 128 : 0) + plus;
      const int b2 = x == 219 ? 252 : (y == 0 ? 128 : 0) + plus;
      expected += Bytes({b1, b2});
    }
    expected += "\r\n";
  }
  expected += kClosing;
  EXPECT_EQ(PrintAs(kPrinterEpsonSmall), expected);
  // Printing leaves the map window selected, not the whole screen.
  EXPECT_EQ(pc.graphics.WindowLeft(), 100);
  EXPECT_EQ(pc.graphics.WindowBottom(), 133);
}

TEST_F(PrintMapTest, LargeEpsonMapPrintsColumnsBottomRowFirst) {
  FillMap(2);
  SetMapPixel(5, 0, 3);  // a pixel of another colour in the top row
  const std::string printed = PrintAs(kPrinterEpsonLarge);
  // Four bytes of command, four data bytes for each of the 100 rows (144 + 256 = 400), then CR and
  // LF. The top row's four bytes start at offset 4 + 99 * 4 = 400.
  const std::size_t line = 4 + 400 + 2;
  ASSERT_EQ(printed.size(), 5 + 220 * line + kClosing.size());
  EXPECT_EQ(printed.substr(0, 5), Bytes({27, '3', 15, 13, 10}));
  auto column = [&](int x) { return printed.substr(5 + static_cast<std::size_t>(x) * line, line); };
  // Column 0: the bottom row (y 99) first, then the left edge, the top row (y 0) last.
  const std::string first = column(0);
  EXPECT_EQ(first.substr(0, 12), Bytes({27, 'K', 144, 1, 252, 128, 128, 128, 128, 128, 128, 128}));
  EXPECT_EQ(first.substr(400, 6), Bytes({128, 128, 128, 252, 13, 10}));
  // An inner column has only the bottom edge; the last column gets 4 added.
  EXPECT_EQ(column(100).substr(4, 8), Bytes({252, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(column(219).substr(4, 8), Bytes({252, 4, 4, 4, 4, 4, 4, 4}));
  // The odd pixel at (5, 0): its left neighbour differs (column 5) and so does column 6's.
  EXPECT_EQ(column(5).substr(400, 4), Bytes({252, 128, 128, 252}));
  EXPECT_EQ(column(6).substr(400, 4), Bytes({128, 128, 128, 252}));
  // Column 7 has neighbours of its own colour again, so only the map's top edge remains.
  EXPECT_EQ(column(7).substr(400, 4), Bytes({0, 0, 0, 252}));
  EXPECT_EQ(printed.substr(printed.size() - kClosing.size()), kClosing);
}

TEST_F(PrintMapTest, GenericPrinterWritesOneCharacterPerPixel) {
  FillMap(0);
  SetMapPixel(10, 5, 1);
  SetMapPixel(10, 6, 2);
  SetMapPixel(10, 7, 3);
  const std::string printed = PrintAs(kPrinterGeneric);
  const std::string header = Bytes({27, '3', 10, 13, 10, 15, 13, 10});
  ASSERT_EQ(printed.size(), header.size() + 220 * 102 + kClosing.size());
  EXPECT_EQ(printed.substr(0, header.size()), header);
  // Each column is a line of 100 characters, bottom row first, so row y stands at index 99 - y.
  // Rows 7, 6 and 5 fall at 92, 93 and 94, which gives colour 3 as "x", 2 as "*" and 1 as "+".
  const std::string line10 = printed.substr(header.size() + 10 * 102, 102);
  EXPECT_EQ(line10, std::string(92, ' ') + "x*+" + std::string(5, ' ') + "\r\n");
  EXPECT_EQ(printed.substr(header.size(), 102), std::string(100, ' ') + "\r\n");
}

TEST_F(PrintMapTest, PlotterDrawsAnIsolatedPixelInItsPensPass) {
  FillMap(0);
  SetMapPixel(10, 5, 2);
  const std::string printed = PrintAs(kPrinterPlotter);
  const std::string prelude =
      Bytes({17, 13, 10}) + std::string("\r\n\r\n\r\n\r\n\r\n") + Bytes({18, 13, 10}) + "I\r\n";
  EXPECT_EQ(printed.substr(0, prelude.size()), prelude);
  EXPECT_EQ(printed.substr(printed.size() - 13), Bytes({17, 13, 10}) + "\r\n\r\n\r\n\r\n\r\n");
  // Plotter units are two per pixel, and stroke row n reads map row n + 1. The pixel at (10, 5) is
  // thus drawn in stroke row 4, at -8, from 20 to 22.
  EXPECT_NE(
      printed.find("C3\r\nH\r\nM0,0\r\nM0,-2\r\nM0,-4\r\nM0,-6\r\nM0,-8\r\nM20,-8\r\nD22,-8\r\n"
                   "M0,-10\r\n"),
      std::string::npos);
  // Only that one stroke: every other command is a row start.
  int strokes = 0;
  for (std::size_t at = printed.find("\nD"); at != std::string::npos;
       at = printed.find("\nD", at + 1)) {
    ++strokes;
  }
  EXPECT_EQ(strokes, 1);
  EXPECT_NE(printed.find("C2\r\nH\r\nM0,0\r\n"), std::string::npos);
  EXPECT_NE(printed.find("C1\r\nH\r\nM0,0\r\n"), std::string::npos);
  // Stroke row 99 is the last, at -198; a row at -200 would be one too many.
  EXPECT_NE(printed.find("M0,-198\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("M0,-200"), std::string::npos);
  EXPECT_EQ(host.PauseLengths(), std::vector<int>{500});
}

TEST_F(PrintMapTest, PlotterStrokeRunsToTheMapEdge) {
  FillMap(3);
  const std::string printed = PrintAs(kPrinterPlotter);
  // Row 99 of the strokes reads beyond the map: nothing is drawn there.
  EXPECT_NE(printed.find("C1\r\nH\r\nM0,0\r\nM0,0\r\nD440,0\r\nM0,-2\r\n"), std::string::npos);
  // Map row 99 is drawn by stroke row 98, at -196. The closing bytes follow directly, so C1 is the
  // last of the three passes.
  EXPECT_NE(printed.find("D440,-196\r\nM0,-198\r\n" + Bytes({17})), std::string::npos);
}

TEST_F(PrintMapTest, AKeyStopsThePlotterAtOnceAndStaysWaiting) {
  FillMap(1);
  host.keysAtNextPoll = "q";
  const std::string printed = PrintAs(kPrinterPlotter);
  // The plot ends after the first row start of the first pass, without the closing bytes a
  // finished plot sends.
  EXPECT_EQ(printed.substr(printed.size() - 16), "I\r\nC2\r\nH\r\nM0,0\r\n");
  EXPECT_EQ(pc.keyboard.Pending(), 1u);
}

TEST_F(PrintMapTest, FailingPrinterStopsTheMapAtTheNextCheck) {
  struct Case {
    int type;
    int okWrites;
    std::string expected;
  };
  const Case cases[] = {
      // Header, line start, pixel 0's two bytes, pixel 1's first byte; the check after it.
      {kPrinterEpsonSmall, 5, Bytes({27, '3', 9, 13, 10, 27, 'K', 184, 1, 240, 128, 128})},
      // Header only: the line start fails.
      {kPrinterEpsonLarge, 1, Bytes({27, '3', 15, 13, 10})},
      // Two header lines and 50 characters; the check after the column's 100.
      {kPrinterGeneric, 52, Bytes({27, '3', 10, 13, 10, 15, 13, 10}) + std::string(50, '+')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Output accumulates in this file, so each case removes it and sets the path again; otherwise
    // the previous case's bytes would precede the expected ones.
    std::filesystem::remove(dir / "LPT1.PRN");
    pc.printer.SetOutputPath((dir / "LPT1.PRN").string());
    FillMap(1);
    // The second argument is the number of writes that still succeed. A header line counts as one
    // write, and so does each single data byte or character.
    pc.printer.SetFailing(true, c.okWrites);
    EXPECT_EQ(PrintAs(c.type), c.expected);
    EXPECT_FALSE(state.IoOk);
    pc.printer.SetFailing(false);
  }
}

}  // namespace
}  // namespace sw::test
