#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "model/program_state.h"
#include "printing_fixture.h"
#include "reports/system_reports.h"
#include "zoom/zoom.h"

namespace sw::test {
namespace {

const std::string kFormFeed = "\x0c\r\n";
const std::string kBodyEnd = "  " + std::string(70, '=') + "\n\r\r\n";

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class PrintAllSystemsTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    state.ReportMode = ReportKind::Printed;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) state.grid.At(x, y) = "   ";
    }
    // Entered out of grid order; printed in it.
    state.grid.At(3, 1) = "312K5    3" + std::string(29, ' ');
    state.grid.At(0, 5) = "057G0  6" + std::string(31, ' ');
    state.grid.At(0, 0) = "004M0" + std::string(34, ' ');
    state.systemCount = 3;
  }
};

TEST_F(PrintAllSystemsTest, PrintsTheScreenCopyThenEverySystemWithAFormFeed) {
  host.keys = {" "};
  PrintAllSystems(state);
  const std::string printed = Printed();
  ASSERT_GT(printed.size(), 25u * 82u);
  const std::string systems = printed.substr(25 * 82);
  EXPECT_EQ(systems.substr(0, 30), "System 004 Primary - M0 type s");
  EXPECT_EQ(Count(systems, kFormFeed), 3);
  const auto first = systems.find("System 004"), second = systems.find("System 057"),
             third = systems.find("System 312");
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // Each system's last body report is followed by its form feed, the first before the second.
  EXPECT_EQ(systems.find(kBodyEnd + kFormFeed), systems.find(kBodyEnd));
  EXPECT_LT(systems.find(kFormFeed), second);
  EXPECT_EQ(systems.substr(systems.size() - kFormFeed.size()), kFormFeed);
  // Two bodies in each of the last two systems.
  EXPECT_EQ(Count(systems, kBodyEnd), 5);
  EXPECT_EQ(state.cellX, 9);
  EXPECT_EQ(state.cellY, 9);
  EXPECT_TRUE(pc.console.IsGraphics());
}

TEST_F(PrintAllSystemsTest, XAtTheQuestionPrintsNothing) {
  host.keys = {"x"};
  PrintAllSystems(state);
  EXPECT_EQ(Printed(), "");
}

TEST_F(PrintAllSystemsTest, AKeyStopsTheRunAfterTheCurrentSystemAndStaysWaiting) {
  host.keys = {" "};
  host.keysAtNextPoll = "X";
  PrintAllSystems(state);
  const std::string systems = Printed().substr(25 * 82);
  EXPECT_EQ(Count(systems, kFormFeed), 1);
  EXPECT_EQ(systems.find("System 057"), std::string::npos);
  EXPECT_EQ(pc.keyboard.Pending(), 1u);
  EXPECT_EQ(state.cellX, 0);
  EXPECT_EQ(state.cellY, 0);
}

TEST_F(PrintAllSystemsTest, RestrictedSystemsAreRefusedButStillSeparated) {
  state.securityLevel = 2;
  state.grid.At(0, 5).SetAt(40, '*');
  host.keys = {" "};
  PrintAllSystems(state);
  const std::string systems = Printed().substr(25 * 82);
  EXPECT_EQ(systems.find("System 057"), std::string::npos);
  EXPECT_EQ(Count(systems, kFormFeed), 3);
  EXPECT_NE(systems.find(kBodyEnd + kFormFeed + kFormFeed), std::string::npos);
}

// Four systems whose bodies have and have not a surface: the key that continued the run acts at
// every body as it does on the zoom screen.
class PrintAllKeysTest : public PrintAllSystemsTest {
 protected:
  void SetUp() override {
    PrintAllSystemsTest::SetUp();
    // 004 a star alone, 057 a gas giant in orbit 2, 312 a world in orbit 3 and a gas giant after
    // it, then one system more.
    state.grid.At(3, 1) = "312K5    3 6" + std::string(27, ' ');
    state.grid.At(5, 5) = "554G2  7" + std::string(31, ' ');
    state.systemCount = 4;
    pc.printer.CaptureInMemory(true);  // the large maps are many small writes
  }

  // The printout after the screen copy, continued with the keys given.
  std::string Run(std::deque<std::string> keys) {
    pc.console.SetMode(VideoMode::Text80);  // as the data menu leaves it
    host.keys = std::move(keys);
    PrintAllSystems(state);
    EXPECT_TRUE(host.keys.empty());
    const std::string printed = pc.printer.TakeCaptured();
    return printed.size() > 25 * 82 ? printed.substr(25 * 82) : "";
  }

  // The printout cut into pieces: each body report and each map, and "|" for each form feed.
  struct Piece {
    char kind;  // 'R' a report, 'M' a map, '|' a form feed
    std::string bytes;
  };
  static std::vector<Piece> Pieces(const std::string& printed, const std::string& mapOpening,
                                   const std::string& mapClosing) {
    std::vector<Piece> pieces;
    std::size_t at = 0;
    while (at < printed.size()) {
      char kind = 'R';
      std::size_t end = std::string::npos;
      if (printed.compare(at, kFormFeed.size(), kFormFeed) == 0) {
        kind = '|';
        end = at + kFormFeed.size();
      } else if (!mapOpening.empty() && printed.compare(at, mapOpening.size(), mapOpening) == 0) {
        kind = 'M';
        end = printed.find(mapClosing, at + mapOpening.size());
        if (end != std::string::npos) end += mapClosing.size();
      } else {
        end = printed.find(kBodyEnd, at);
        if (end != std::string::npos) end += kBodyEnd.size();
      }
      if (end == std::string::npos) {
        ADD_FAILURE() << "unrecognised bytes at " << at;
        break;
      }
      pieces.push_back({kind, printed.substr(at, end - at)});
      at = end;
    }
    return pieces;
  }
  static std::string Kinds(const std::vector<Piece>& pieces) {
    std::string kinds;
    for (const Piece& piece : pieces) kinds += piece.kind;
    return kinds;
  }
  static std::vector<std::string> Reports(const std::vector<Piece>& pieces) {
    std::vector<std::string> reports;
    for (const Piece& piece : pieces) {
      if (piece.kind == 'R') reports.push_back(piece.bytes);
    }
    return reports;
  }
};

TEST_F(PrintAllKeysTest, EnterOrAnyOtherKeyPrintsEveryReportOnce) {
  const std::string printed = Run({" "});
  EXPECT_EQ(Kinds(Pieces(printed, "", "")), "R|RR|RRR|RR|");
  for (const char* key : {"\r", "q", "p"}) {
    EXPECT_EQ(Run({key}), printed) << key;
  }
}

TEST_F(PrintAllKeysTest, DPrintsEveryReportTwice) {
  const std::vector<std::string> once = Reports(Pieces(Run({" "}), "", ""));
  const std::vector<Piece> twice = Pieces(Run({"d"}), "", "");
  EXPECT_EQ(Kinds(twice), "RR|RRRR|RRRRRR|RRRR|");
  const std::vector<std::string> reports = Reports(twice);
  ASSERT_EQ(reports.size(), 2 * once.size());
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(reports[2 * i], once[i]) << i;
    EXPECT_EQ(reports[2 * i + 1], once[i]) << i;
  }
}

// After each body without a surface its map, in the chosen printer type; at the first world the
// map view (here its map printed with P, then left with X), and that X, the key read last, then
// ends each system's zoom after the body it is at.
TEST_F(PrintAllKeysTest, MPrintsEachBodysMapAndOpensTheMapViewOfAWorld) {
  struct Case {
    int type;
    std::string opening, closing;
  };
  const std::string epsonClosing = Bytes({27, '2', 27, 'P', 18, 13, 10});
  const std::string plotterEnd = Bytes({17, 13, 10, 13, 10, 13, 10, 13, 10, 13, 10, 13, 10});
  const Case cases[] = {
      {kPrinterEpsonSmall, Bytes({27, '3', 9, 13, 10, 27, 'K', 184, 1}), epsonClosing},
      {kPrinterEpsonLarge, Bytes({27, '3', 15, 13, 10, 27, 'K', 144, 1}), epsonClosing},
      {kPrinterGeneric, Bytes({27, '3', 10, 13, 10, 15, 13, 10}), epsonClosing},
      {kPrinterPlotter, plotterEnd + Bytes({18, 13, 10, 'I', 13, 10}), plotterEnd},
  };
  const std::vector<std::string> once = Reports(Pieces(Run({" "}), "", ""));
  ASSERT_EQ(once.size(), 8u);
  const auto screenAfterwards = pc.graphics.Pixels();
  // The zoom screen's own map of a body of the current system, after the keys given.
  const auto zoomScreenMap = [&](int x, int y, std::deque<std::string> keys) {
    state.ReportMode = ReportKind::Interactive;
    state.cellX = x;
    state.cellY = y;
    host.keys = std::move(keys);
    ZoomSystem(state, ZoomEntry::CurrentCell);
    state.ReportMode = ReportKind::Printed;
    return pc.printer.TakeCaptured();
  };
  for (const Case& c : cases) {
    state.mapPrinterType = c.type;
    const std::vector<Piece> pieces = Pieces(Run({"m", "p", "x"}), c.opening, c.closing);
    ASSERT_EQ(Kinds(pieces), "RM|RMRM|RMRMR|R|") << c.type;
    // The reports are those printed without maps, as far as the zoom got in each system.
    EXPECT_EQ(Reports(pieces), std::vector<std::string>(once.begin(), once.begin() + 7)) << c.type;
    // The bodies were drawn over the chart, which came back after each system.
    EXPECT_TRUE(pc.graphics.Pixels() == screenAfterwards) << c.type;
    // Each map is the body's own, as the zoom screen prints it: the gas giant of 057 with M, the
    // world of 312 from its map view.
    EXPECT_EQ(zoomScreenMap(0, 5, {" ", "m"}), pieces[6].bytes) << c.type;
    EXPECT_EQ(zoomScreenMap(3, 1, {" ", "m", "p", "x", "x"}), pieces[11].bytes) << c.type;
  }
}

using PrintOneSystemTest = PrintAllSystemsTest;

TEST_F(PrintOneSystemTest, PrintsTheChosenSystemWithoutAFormFeed) {
  host.keys = {"c", "05\r"};
  PrintOneSystem(state);
  const std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, 36), "System 057 Primary - G0 type star\r\n ");
  EXPECT_EQ(Count(printed, kBodyEnd), 2);
  EXPECT_EQ(printed.substr(printed.size() - kBodyEnd.size()), kBodyEnd);
}

TEST_F(PrintOneSystemTest, ChosenOnTheMapItPrintsTheSameOnce) {
  // The selection leaves its last key in lastKey, C or Enter: neither acts at the bodies.
  host.keys = {"c", "05\r"};
  PrintOneSystem(state);
  const std::string byCoordinates = Printed();
  NewPrinterFile();
  host.keys = {"m", " ", "\x1bP", "\x1bP", "\x1bP", "\x1bP", "\x1bP", "\r"};
  PrintOneSystem(state);
  EXPECT_EQ(state.lastKey, '\r');
  EXPECT_EQ(Printed(), byCoordinates);
}

TEST_F(PrintOneSystemTest, LeavingTheSelectionPrintsNothing) {
  host.keys = {"x"};
  PrintOneSystem(state);
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace sw::test
