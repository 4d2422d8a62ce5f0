// The window front-end on SDL's offscreen video driver: what the window shows, which keys reach
// the program, closing, screenshots and the beeper's samples (through the disk audio driver).
#ifdef STELLWRIGHT_HAVE_WINDOW

#include "app/window/window_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "hosttools/png_pixels.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "scratch_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts its video and audio, so they must be set before
    // Open(). With these drivers neither a display nor a sound card is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // ExpectWindowShows depends on this scale: it compares the window with a picture doubled both
    // ways.
    options_.scale = 2;
    options_.screenshotDirectory = dir_.string();
  }
  void TearDown() override {
    // The Pc was built on the host, so it has to go first.
    pc_.reset();
    host_.reset();
  }
  // Kept apart from SetUp so that a test can change options_ or the audio driver first, as the
  // beep test does.
  void Open() {
    host_ = std::make_unique<WindowHost>(options_, err_);
    pc_ = std::make_unique<Pc>(*host_);
  }
  // SDL copies the event into its queue, so pushing a local one is enough. A result of 1 means it
  // was queued, 0 that it was filtered out.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(host_->Window());
    // The event holds its text in a fixed array; snprintf cuts a longer text and keeps the closing
    // zero.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    Push(event);
  }
  // Sends only the key press, without the text event SDL adds for a printable key; such characters
  // go through PushText.
  void PushKey(SDL_Keycode key, std::uint16_t mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(host_->Window());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    Push(event);
  }
  void PushClose() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(host_->Window());
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(event);
  }
  // ReadKey is called only while a key is pending, so this does not wait. The events must have
  // been turned into keys before, by WaitForKey, PollKeys or KeyPressed.
  std::string ReadAll() {
    std::string bytes;
    while (pc_->keyboard.Pending() > 0) bytes += static_cast<char>(pc_->keyboard.ReadKey());
    return bytes;
  }
  // The window shows the screen as the screenshots render it, magnified twice into the picture.
  void ExpectWindowShows(const RgbImage& screen) {
    const RgbImage window = host_->ReadWindowPixels();
    ASSERT_EQ(window.width, 2 * kPictureWidth);
    ASSERT_EQ(window.height, 2 * kPictureHeight);
    const RgbImage picture = StretchToPicture(screen);
    int wrong = 0;
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        // Halving x and y leads from a window pixel to the picture pixel it magnifies, so 0 and 1
        // both go to 0. Mismatches are counted, because a check for each of more than a million
        // pixels would bury the log when the picture is wrong.
        if (!(window.pixels[static_cast<std::size_t>(y) * window.width + x] ==
              picture.pixels[static_cast<std::size_t>(y / 2) * picture.width + x / 2])) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  ScratchFolder scratch_{"sw_window"};
  // Initialised from scratch_, so it has to stay below it.
  fs::path dir_ = scratch_.path();
  WindowOptions options_;
  std::ostringstream err_;
  std::unique_ptr<WindowHost> host_;
  std::unique_ptr<Pc> pc_;
};

TEST_F(WindowHostTest, ShowsTheTextScreenInItsColours) {
  Open();
  pc_->console.SetTextColour(14);
  pc_->console.SetTextBackground(1);
  pc_->console.WriteLine("Stellwright");
  pc_->console.SetTextColour(4);
  pc_->console.Write("\xDB\xB1 red");
  host_->Present(*pc_);
  ExpectWindowShows(RenderScreen(*pc_, true));
  EXPECT_EQ(host_->Title(), "Stellwright");
}

TEST_F(WindowHostTest, ShowsTheGraphicsModesInTheirPalettes) {
  Open();
  const struct {
    VideoMode mode;
    int palette;
    int background;
  } cases[] = {{VideoMode::Graphics4Colour, 1, 0},
               {VideoMode::Graphics4Colour, 2, 1},
               {VideoMode::Graphics4Colour, 3, 9},
               {VideoMode::GraphicsMono, 3, 0}};
  for (const auto& c : cases) {
    pc_->console.SetMode(c.mode, c.palette);
    pc_->graphics.SetBackground(c.background);
    for (int x = 0; x < 320; ++x) {
      // Stripes three pixels wide run through all four values, so each palette entry is on the
      // screen. The pattern shifts from row to row: row 0 starts with value 0, row 7 with 3.
      for (int y = 0; y < 200; y += 7) pc_->graphics.SetRawPixel(x, y, (x / 3 + y) % 4);
    }
    host_->Present(*pc_);
    ExpectWindowShows(RenderScreen(*pc_, true));
  }
}

TEST_F(WindowHostTest, APictureThatDoesNotFillTheWindowHasBlackBorders) {
  Open();
  // A cleared grey screen reaches to the picture's very edges, which makes them visible against
  // the black borders.
  pc_->console.SetTextBackground(7);
  pc_->console.ClearScreen();
  // At this size the picture could fill the height at about 1333 x 1000, but it is magnified by
  // whole numbers only: twice fits, three times would need 1440 rows.
  SDL_SetWindowSize(host_->Window(), 1500, 1000);
  host_->Sleep(*pc_, 30);  // the window learns its new size
  host_->Present(*pc_);
  const RgbImage window = host_->ReadWindowPixels();
  ASSERT_EQ(window.width, 1500);
  ASSERT_EQ(window.height, 1000);
  const Rgb black{0, 0, 0}, grey = CgaColour(7);
  const auto at = [&](int x, int y) {
    return window.pixels[static_cast<std::size_t>(y) * 1500 + x];
  };
  // Twice 640 x 480 in the middle: (1500 - 1280) / 2 = 110, (1000 - 960) / 2 = 20.
  EXPECT_EQ(at(109, 500), black);
  EXPECT_EQ(at(110, 500), grey);
  EXPECT_EQ(at(1389, 500), grey);
  EXPECT_EQ(at(1390, 500), black);
  EXPECT_EQ(at(700, 19), black);
  EXPECT_EQ(at(700, 20), grey);
  EXPECT_EQ(at(700, 979), grey);
  EXPECT_EQ(at(700, 980), black);
}

TEST_F(WindowHostTest, BlinkingTextShowsInBothPhases) {
  Open();
  pc_->console.SetTextColour(128 + 15);
  pc_->console.Write("\xDB");  // a full block: the blink is easy to see
  const auto whiteAtCorner = [&] { return host_->ReadWindowPixels().pixels[0] == CgaColour(15); };
  // Looks until both phases were seen, for as long as a loaded machine may need: pauses of
  // differing lengths, so that a look that takes as long as a whole blink cannot keep landing in
  // the same phase.
  bool seenOn = false, seenOff = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int k = 0; !(seenOn && seenOff) && std::chrono::steady_clock::now() < deadline; ++k) {
    // The pauses are 60, 130, 200 and 270 ms in turn.
    host_->Sleep(*pc_, 60 + 70 * (k % 4));
    const bool phase = host_->BlinkPhaseOn();
    const bool white = whiteAtCorner();
    // Reading the pixels takes time. If the phase differs before and after, the picture may belong
    // to either, so this look does not count.
    if (phase != host_->BlinkPhaseOn()) continue;  // turned while looking
    EXPECT_EQ(white, phase);
    (phase ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn);
  EXPECT_TRUE(seenOff);
}

TEST_F(WindowHostTest, KeysArriveAsThePcDeliversThem) {
  Open();
  PushText("h\xC3\xA9");
  PushKey(SDLK_UP);
  PushKey(SDLK_F1);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_F11);  // the window's own key: types nothing
  PushText(" ");
  host_->WaitForKey(*pc_);
  // The two UTF-8 bytes of é become the single byte 82, Up and F1 become an Esc and a second code,
  // and F11 leaves nothing between Enter and the blank.
  EXPECT_EQ(ReadAll(), "h\x82\x1bH\x1b;\r ");
}

TEST_F(WindowHostTest, PollingTakesThePendingKeysWithoutWaiting) {
  Open();
  EXPECT_FALSE(pc_->keyboard.KeyPressed());
  PushKey(SDLK_ESCAPE);
  // KeyPressed takes in the window's events itself, so no PollKeys call is needed before it.
  EXPECT_TRUE(pc_->keyboard.KeyPressed());
  EXPECT_EQ(ReadAll(), "\x1b");
}

TEST_F(WindowHostTest, ClosingTypesQuitAndClosingAgainEndsTheRun) {
  Open();
  PushClose();
  host_->WaitForKey(*pc_);
  EXPECT_EQ(ReadAll(), "Q");
  EXPECT_NE(host_->Title().find("close the window again"), std::string::npos) << host_->Title();
  // A key in between: the next close asks again.
  PushText("n");
  PushClose();
  host_->WaitForKey(*pc_);
  EXPECT_EQ(ReadAll(), "nQ");
  // Nothing was typed since the last close, so this one throws ProgramEnd, with the exit code of a
  // normal end.
  PushClose();
  try {
    host_->WaitForKey(*pc_);
    ADD_FAILURE() << "the second close did not end the run";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, kExitOk);
  }
}

TEST_F(WindowHostTest, F12WritesTheScreenAsAPngAndSaysWhere) {
  Open();
  pc_->console.WriteLine("shot");
  PushKey(SDLK_F12);
  host_->PollKeys(*pc_);
  const fs::path first = dir_ / "stellwright-001.png";
  ASSERT_TRUE(fs::exists(first));
  EXPECT_NE(host_->Title().find(first.string()), std::string::npos) << host_->Title();
  // The file holds the screen at its own size, not the magnified window.
  EXPECT_TRUE(
      png_pixels::SamePixels(png_pixels::DecodedPng(first.string()), RenderScreen(*pc_, true)));
  PushKey(SDLK_F12);
  host_->PollKeys(*pc_);
  // The numbering goes on, so the second picture does not overwrite the first.
  EXPECT_TRUE(fs::exists(dir_ / "stellwright-002.png"));
  PushText("x");  // a key clears the note
  host_->PollKeys(*pc_);
  EXPECT_EQ(host_->Title(), "Stellwright");
  // Only the x is pending: the two F12 presses were taken by the window and never reached the
  // program.
  EXPECT_EQ(pc_->keyboard.Pending(), 1u);
}

// A printer that cannot be written is told in the title, once: after a key clears the note,
// further failures do not bring it back.
TEST_F(WindowHostTest, APrinterFailureIsToldOnceInTheTitle) {
  Open();
  // The folder is not there, so opening the file fails. Write tells the program by returning false
  // and does not throw.
  pc_->printer.SetOutputPath((dir_ / "missing/LPT1.PRN").string());
  EXPECT_FALSE(pc_->printer.Write("line\r\n"));
  host_->Sleep(*pc_, 1);  // the program's next pause or key wait tells it
  EXPECT_NE(host_->Title().find("printer output could not be written: cannot open " +
                                (dir_ / "missing/LPT1.PRN").string() + " (no such folder)"),
            std::string::npos)
      << host_->Title();
  PushText("y");
  host_->PollKeys(*pc_);  // a key clears the note
  EXPECT_FALSE(pc_->printer.Write("again\r\n"));
  PushText("z");
  host_->WaitForKey(*pc_);
  EXPECT_EQ(host_->Title(), "Stellwright");
}

TEST_F(WindowHostTest, TheBeepIsASquareWaveAtItsPitch) {
  const fs::path raw = dir_ / "audio.raw";
  // The disk driver writes to a file what a sound card would have played. Both variables must be
  // set before Open(), and this one replaces the dummy driver chosen in SetUp.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.string().c_str(), 1);
  Open();
  ASSERT_TRUE(host_->SoundOpen()) << err_.str();
  pc_->speaker.Beep();  // 800 Hz for 100 ms
  // Twice the length of the beep, so the whole tone gets through the device's buffer before it is
  // closed.
  host_->Sleep(*pc_, 200);
  pc_.reset();
  host_.reset();  // closes the device: the file is complete
  const std::string bytes = ReadFile(raw);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  // These starting values make a silent file fail the ASSERT_LT below, before a length is worked
  // out from them.
  std::size_t first = samples.size(), last = 0;
  int peak = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    if (samples[k] == 0) continue;
    first = std::min(first, k);
    last = k;
    peak = std::max(peak, std::abs(static_cast<int>(samples[k])));
  }
  ASSERT_LT(first, last) << "no tone in " << samples.size() << " samples";
  EXPECT_EQ(peak, kToneAmplitude);
  // An eighth of the 16-bit range, 4095.
  EXPECT_LE(peak, 32767 / 8);  // does not startle
  int changes = 0;
  for (std::size_t k = first + 1; k <= last; ++k) {
    if ((samples[k] > 0) != (samples[k - 1] > 0)) ++changes;
  }
  // A wave changes its sign twice a cycle, so half the changes divided by the tone's length in
  // seconds is its pitch. At 800 Hz, 100 ms hold 80 cycles and about 160 changes.
  const double hz = changes / 2.0 / ((last - first) / static_cast<double>(kSampleRate));
  EXPECT_NEAR(hz, 800, 16);
  // It sounds for the 100 ms of the beep, give or take what the device had taken already.
  EXPECT_GT(last - first, static_cast<std::size_t>(kSampleRate * 8 / 100));
  EXPECT_LT(last - first, static_cast<std::size_t>(kSampleRate * 16 / 100));
}

TEST_F(WindowHostTest, RunWindowRunsTheProgramUntilTheWindowIsClosedTwice) {
  std::string keys;
  bool realClock = false;
  options_.programArgs = {"C", "T"};
  std::vector<std::string> args;
  // Unlike PushClose this sets no window ID, because RunWindow makes its own window and the test
  // has no hold on it.
  const auto close = [] {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
  };
  const int code = RunWindow(
      options_,
      [&](Pc& pc) {
        realClock = !pc.clock.IsVirtual();
        args = pc.args;
        // In the first round the close types Q, which ReadKey returns. In the second, ReadKey
        // throws, so the loop ends without reaching the return below and RunWindow gives kExitOk,
        // not 5.
        for (;;) {
          close();
          keys += static_cast<char>(pc.keyboard.ReadKey());
        }
        return 5;
      },
      err_);
  EXPECT_EQ(code, kExitOk) << err_.str();
  EXPECT_EQ(keys, "Q");
  EXPECT_TRUE(realClock);
  EXPECT_EQ(args, options_.programArgs);
}

TEST_F(WindowHostTest, WithAClockOptionTheClockStartsThenAndKeepsUpWithRealTime) {
  options_.clockStart = ParseDateTime("2001-02-03T04:05:06");
  int startMinute = -1;
  std::int64_t elapsed = 0;
  const int code = RunWindow(
      options_,
      [&](Pc& pc) {
        startMinute = pc.clock.Now().minute;
        SDL_Delay(60);
        // SDL_Delay lets real time pass outside the Pc. The elapsed time is read after this
        // keyboard poll and must by then include the 60 ms.
        pc.keyboard.KeyPressed();
        elapsed = pc.clock.ElapsedMs();
        return 4;
      },
      err_);
  // The program's own return value comes through as the exit code.
  EXPECT_EQ(code, 4);
  // The clock starts at 04:05:06, so the minute still reads 5 for the next 54 seconds.
  EXPECT_EQ(startMinute, 5);
  EXPECT_GE(elapsed, 60);
}

}  // namespace
}  // namespace sw

#endif  // STELLWRIGHT_HAVE_WINDOW
