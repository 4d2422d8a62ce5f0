#include <gtest/gtest.h>

#include <string>

#include "model/program_state.h"
#include "printing_fixture.h"
#include "reports/system_reports.h"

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
  host.chunks = {" "};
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
  host.chunks = {"x"};
  PrintAllSystems(state);
  EXPECT_EQ(Printed(), "");
}

TEST_F(PrintAllSystemsTest, AKeyStopsTheRunAfterTheCurrentSystemAndStaysWaiting) {
  host.chunks = {" "};
  host.onPoll = "X";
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
  host.chunks = {" "};
  PrintAllSystems(state);
  const std::string systems = Printed().substr(25 * 82);
  EXPECT_EQ(systems.find("System 057"), std::string::npos);
  EXPECT_EQ(Count(systems, kFormFeed), 3);
  EXPECT_NE(systems.find(kBodyEnd + kFormFeed + kFormFeed), std::string::npos);
}

using PrintOneSystemTest = PrintAllSystemsTest;

TEST_F(PrintOneSystemTest, PrintsTheChosenSystemWithoutAFormFeed) {
  host.chunks = {"c", "05\r"};
  PrintOneSystem(state);
  const std::string printed = Printed();
  EXPECT_EQ(printed.substr(0, 36), "System 057 Primary - G0 type star\r\n ");
  EXPECT_EQ(Count(printed, kBodyEnd), 2);
  EXPECT_EQ(printed.substr(printed.size() - kBodyEnd.size()), kBodyEnd);
}

TEST_F(PrintOneSystemTest, LeavingTheSelectionPrintsNothing) {
  host.chunks = {"x"};
  PrintOneSystem(state);
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace sw::test
