#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pc.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sw_printer_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "LPT1.PRN").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Printed() {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir;
  std::string path;
};

TEST_F(PrinterTest, DefaultsToLpt1InTheCurrentDirectory) {
  Printer printer;
  EXPECT_EQ(printer.OutputPath(), "LPT1.PRN");
}

TEST_F(PrinterTest, BytesAreAppendedUnchangedAndTheFileOpensOnFirstWrite) {
  {
    std::ofstream(path, std::ios::binary) << "old";
    Printer printer;
    printer.SetOutputPath(path);
    EXPECT_EQ(Printed(), "old");
    EXPECT_TRUE(printer.Write(std::string("\x1b@\r\n\0\x0c", 6)));
    EXPECT_TRUE(printer.WriteByte(0xFF));
    EXPECT_EQ(printer.BytesWritten(), 7u);
    EXPECT_EQ(Printed(), std::string("old\x1b@\r\n\0\x0c\xff", 10));
  }
  Printer idle;
  idle.SetOutputPath((dir / "NEVER.PRN").string());
  EXPECT_FALSE(fs::exists(dir / "NEVER.PRN"));
}

TEST_F(PrinterTest, AFailingPrinterWritesNothingAndReportsIt) {
  Printer printer;
  printer.SetOutputPath(path);
  printer.SetFailing(true, 1);
  EXPECT_TRUE(printer.Write("a"));
  EXPECT_FALSE(printer.Write("b"));
  EXPECT_FALSE(printer.WriteByte('c'));
  printer.SetFailing(false);
  EXPECT_TRUE(printer.Write("d"));
  EXPECT_EQ(Printed(), "ad");
  Printer nowhere;
  nowhere.SetOutputPath((dir / "no/such/dir/LPT1.PRN").string());
  EXPECT_FALSE(nowhere.Write("x"));
}

TEST_F(PrinterTest, PrintScreenCopiesTheTextScreen) {
  NullHost host;
  Pc pc{host};
  pc.printer.SetOutputPath(path);
  pc.console.Write("Hello\r\n");
  pc.console.GotoXY(80, 25);
  pc.console.Write(std::string(1, '\x10'));  // the last cell; the screen scrolls
  EXPECT_TRUE(pc.printer.PrintScreen(pc.console));
  std::string blank(80, ' ');
  std::string expected;
  for (int row = 0; row < 25; ++row) {
    std::string line = blank;
    if (row == 23) line[79] = '\x10';
    expected += line + "\r\n";
  }
  EXPECT_EQ(Printed(), expected);
}

}  // namespace
}  // namespace sw
