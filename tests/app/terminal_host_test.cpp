/*
 * Drives a TerminalHost through two pipes in place of a terminal. The tests write raw bytes into
 * the key pipe, take them out again as PC keys through pc_->keyboard, and compare the bytes that
 * arrive in the screen pipe. The fixture owns the four descriptors and destroys the Pc before the
 * host it was built on. The tests without the fixture check that the front end refuses to start
 * without a terminal, and how the colour depth is chosen.
 */
#include "app/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/front_end.h"
#include "app/headless_host.h"
#include "platform/pc.h"

namespace sw {
namespace {

// A host reading keys from one pipe and drawing into another, on an 80 x 25 terminal.
class TerminalHostTest : public ::testing::Test {
 protected:
  TerminalHostTest() {
    EXPECT_EQ(pipe(keys_), 0);
    EXPECT_EQ(pipe(screen_), 0);
    // Drawn() reads until nothing is left. The write end stays open, so a blocking read would hang
    // there instead of returning.
    fcntl(screen_[0], F_SETFL, O_NONBLOCK);
    host_ = std::make_unique<TerminalHost>(keys_[0], screen_[1], ColourDepth::TrueColour, 80, 25);
    pc_ = std::make_unique<Pc>(*host_);
    pc_->clock.UseReal();
  }
  ~TerminalHostTest() override {
    pc_.reset();
    host_.reset();
    for (int fd : {keys_[0], keys_[1], screen_[0], screen_[1]}) {
      // A test that closes an end itself sets it to -1, so that it is not closed a second time
      // here.
      if (fd >= 0) close(fd);
    }
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(keys_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string Drawn() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(screen_[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    return out;
  }
  // The count is in codes, not keys: an extended key takes two, 27 and then its letter.
  std::vector<int> ReadKeys(int count) {
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) keys.push_back(pc_->keyboard.ReadKey());
    return keys;
  }

  int keys_[2] = {-1, -1};
  int screen_[2] = {-1, -1};
  std::unique_ptr<TerminalHost> host_;
  std::unique_ptr<Pc> pc_;
};

TEST_F(TerminalHostTest, KeysOfOneReadArriveAsThePcsKeys) {
  // Five keys give seven codes: Up and Down two each, then q, DEL as backspace 8, and Enter 13.
  Type("\x1b[A\x1bOBq\x7f\r");
  EXPECT_EQ(ReadKeys(7), (std::vector<int>{27, 'H', 27, 'P', 'q', 8, 13}));
}

TEST_F(TerminalHostTest, ALoneEscArrivesOnceItsTimeIsUp) {
  const auto start = std::chrono::steady_clock::now();
  Type("\x1b");
  EXPECT_EQ(pc_->keyboard.ReadKey(), 27);
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(TerminalKeyDecoder::kEscTimeoutMs));
  EXPECT_FALSE(pc_->keyboard.KeyPressed());
}

TEST_F(TerminalHostTest, AKeyTypedRightAfterEscIsNotTakenForItsSecondCode) {
  Type("\x1bx\x1b\x1b[B");
  EXPECT_EQ(pc_->keyboard.ReadKey(), 27);
  EXPECT_FALSE(pc_->keyboard.KeyPressed());  // the program asks: an extended key?
  EXPECT_EQ(pc_->keyboard.ReadKey(), 'x');
  EXPECT_EQ(pc_->keyboard.ReadKey(), 27);
  EXPECT_FALSE(pc_->keyboard.KeyPressed());
  EXPECT_EQ(ReadKeys(2), (std::vector<int>{27, 'P'}));
}

TEST_F(TerminalHostTest, PausesGatherKeysUpToTheKeyboardBuffer) {
  // Forty keys must be at least twice kTypeAheadKeys, or the second pause could not fill the
  // cleared buffer again.
  Type(std::string(40, 'a'));
  pc_->clock.Delay(5);
  EXPECT_EQ(pc_->keyboard.Pending(), kTypeAheadKeys);
  pc_->keyboard.Clear();
  pc_->clock.Delay(0);
  EXPECT_EQ(pc_->keyboard.Pending(), kTypeAheadKeys);  // the rest was held, not lost
}

TEST_F(TerminalHostTest, OnlyAToneRingsTheBell) {
  // Discards what the host has written so far, so that the comparisons below are exact.
  Drawn();
  host_->Sound(0);
  EXPECT_EQ(Drawn(), "");
  pc_->speaker.Tone(800);
  pc_->speaker.NoTone();
  EXPECT_EQ(Drawn(), "\a");
}

TEST_F(TerminalHostTest, PresentDrawsTheScreenThenOnlyItsChanges) {
  pc_->console.Write("Hello");
  host_->Present(*pc_);
  const std::string first = Drawn();
  EXPECT_NE(first.find("Hello"), std::string::npos);
  host_->Present(*pc_);
  EXPECT_EQ(Drawn(), "");
  pc_->console.Write("!");
  host_->Present(*pc_);
  // The "!" goes to row 1, column 6, right after the five letters of Hello, and the cursor is then
  // put in column 7.
  EXPECT_EQ(Drawn(), "\x1b[1;6H!\x1b[1;7H");
}

TEST_F(TerminalHostTest, AClosedTerminalEndsTheRun) {
  // With its only write end closed the pipe reports end of file, which has to end ReadKey with an
  // exception and not leave it waiting.
  close(keys_[1]);
  keys_[1] = -1;
  EXPECT_THROW(pc_->keyboard.ReadKey(), ProgramEnd);
}

TEST(TerminalFrontEnd, WithoutATerminalItIsRefusedBeforeTheProgramRuns) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) GTEST_SKIP() << "run in a terminal";
  std::ostringstream out, err;
  bool ran = false;
  const int code = FrontEndMain(
      {"--terminal"},
      [&ran](Pc&) {
        ran = true;
        return 0;
      },
      out, err);
  EXPECT_EQ(code, kExitUsage);
  EXPECT_FALSE(ran);
  EXPECT_NE(err.str().find("needs a terminal"), std::string::npos) << err.str();
}

TEST(TerminalColourDepth, SixteenColoursOnlyOnTheLinuxConsole) {
  EXPECT_EQ(ColourDepthFor("linux", nullptr), ColourDepth::Ansi16);
  // A second argument of "truecolor" outweighs the terminal's name.
  EXPECT_EQ(ColourDepthFor("linux", "truecolor"), ColourDepth::TrueColour);
  EXPECT_EQ(ColourDepthFor("xterm-256color", nullptr), ColourDepth::TrueColour);
  EXPECT_EQ(ColourDepthFor(nullptr, nullptr), ColourDepth::TrueColour);
}

}  // namespace
}  // namespace sw
