#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "scratch_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { path = (dir / "LPT1.PRN").string(); }
  std::string Printed() { return ReadFile(path); }
  ScratchFolder scratch{"sw_printer"};
  fs::path dir = scratch.path();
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

// Batch runs keep what is printed: in memory, or as text write by write; nothing reaches the
// file meanwhile, and the count of bytes goes on.
TEST_F(PrinterTest, CapturedWritesStayOffThePaper) {
  Printer printer;
  printer.SetOutputPath(path);
  printer.CaptureInMemory(true);
  EXPECT_TRUE(printer.Write("ab", "\r\n"));
  std::string bytes = "old";
  printer.TakeCaptured(bytes);
  EXPECT_EQ(bytes, "ab\r\n");
  EXPECT_EQ(printer.TakeCaptured(), "");
  printer.CaptureInMemory(false);
  // As text, the first 4 bytes left out (across the two parts of a write).
  std::string text = "kept:";
  printer.CaptureText(&text, 4);
  EXPECT_TRUE(printer.Write("sky", "\r\n"));
  EXPECT_TRUE(printer.Write("line", "\r\n"));
  EXPECT_TRUE(
      printer.Write("\x1b"
                    "E\xb0 long enough for eight \xf8",
                    "\f"));
  EXPECT_TRUE(printer.WriteByte('x'));
  printer.SetFailing(true);
  EXPECT_FALSE(printer.Write("lost"));
  printer.SetFailing(false);
  printer.CaptureText(nullptr);
  EXPECT_EQ(text, "kept:\nline\nE\u2591 long enough for eight \u00b0x");
  EXPECT_EQ(printer.BytesWritten(), 44u);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(printer.Write("z"));
  EXPECT_EQ(Printed(), "z");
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

// Output files that cannot take the bytes: every write fails at once (IoOk false), nothing
// blocks, and the first failure is kept for the front-end to tell, with its cause.
TEST_F(PrinterTest, AnOutputThatCannotBeWrittenFailsAtOnceAndSaysWhy) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string failure;
  };
  std::vector<Case> cases = {
      {(dir / "missing/LPT1.PRN").string(), "(no such folder)"},
      {fifo.string(), "(no reader or device at the other end)"},  // no reader: open never waits
      {dir.string(), "cannot open"},                              // a folder
  };
  if (fs::exists("/dev/full")) cases.push_back({"/dev/full", "(no space left on device)"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Printer printer;
    printer.SetOutputPath(c.path);
    EXPECT_TRUE(printer.FirstFailure().empty());
    EXPECT_FALSE(printer.Write("first line\r\n"));
    EXPECT_FALSE(printer.WriteByte(12));
    EXPECT_NE(printer.FirstFailure().find(c.failure), std::string::npos) << printer.FirstFailure();
    EXPECT_NE(printer.FirstFailure().find(c.path), std::string::npos) << printer.FirstFailure();
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A FIFO whose reader goes away: the write fails (EPIPE) instead of the signal ending the
// program, and a later reader gets what is printed after it came.
TEST_F(PrinterTest, AReaderThatGoesAwayIsAFailedWriteNotTheEnd) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Printer printer;
  printer.SetOutputPath(fifo.string());
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(printer.Write("seen\r\n"));
  char buffer[64];
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
  ::close(reader);
  EXPECT_FALSE(printer.Write("nobody reads this"));
  EXPECT_NE(printer.FirstFailure().find("the reader went away"), std::string::npos)
      << printer.FirstFailure();
  reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(printer.Write("again"));
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 5);
  ::close(reader);
}

// A reader that keeps the FIFO open but takes nothing: once the pipe is full, a write that cannot
// go on for two seconds fails (IoOk false) instead of waiting for ever, and so does every write
// after it at once while the reader still takes nothing. Once it reads again, printing goes on.
TEST_F(PrinterTest, AReaderThatTakesNoBytesIsAFailedWriteNotAHang) {
  const fs::path fifo = dir / "stalled";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Printer printer;
  printer.SetOutputPath(fifo.string());
  const std::string page(1 << 20, 'x');  // far more than a pipe holds
  EXPECT_FALSE(printer.Write(page));
  EXPECT_NE(printer.FirstFailure().find("cannot write to " + fifo.string() +
                                        " (the printer took no bytes for 2 seconds)"),
            std::string::npos)
      << printer.FirstFailure();
  EXPECT_FALSE(printer.Write("next line\r\n"));
  EXPECT_FALSE(printer.WriteByte(12));
  std::vector<char> buffer(1 << 17);
  std::uint64_t taken = 0;
  for (ssize_t n; (n = ::read(reader, buffer.data(), buffer.size())) > 0;) {
    taken += static_cast<std::uint64_t>(n);
  }
  EXPECT_EQ(taken, printer.BytesWritten());
  EXPECT_TRUE(printer.Write("again"));
  EXPECT_EQ(::read(reader, buffer.data(), buffer.size()), 5);
  ::close(reader);
}

// The printer's own file LPT1.PRN in the current folder is never followed through a symbolic
// link planted there (it would append outside the folder): the printer fails and says why. A
// path the user names is used as named, a link too.
TEST_F(PrinterTest, TheDefaultFileIsNotFollowedThroughALink) {
  const fs::path victim = dir / "victim";
  std::ofstream(victim, std::ios::binary) << "mine";
  fs::create_directories(dir / "work");
  fs::create_symlink("../victim", dir / "work/LPT1.PRN");
  const fs::path before = fs::current_path();
  fs::current_path(dir / "work");
  Printer printer;
  const bool wrote = printer.Write("report\r\n");
  const std::string failure = printer.FirstFailure();
  fs::current_path(before);
  EXPECT_FALSE(wrote);
  EXPECT_NE(failure.find("cannot open LPT1.PRN (a symbolic link"), std::string::npos) << failure;
  EXPECT_EQ(ReadFile(victim), "mine");

  Printer named;
  named.SetOutputPath((dir / "work/LPT1.PRN").string());
  EXPECT_TRUE(named.Write("named\r\n"));
  EXPECT_EQ(ReadFile(victim), "minenamed\r\n");
}

}  // namespace
}  // namespace sw
