/*
 * Exercises the window's key, text, picture and sound helpers by direct calls, with no window
 * opened, and compiles to nothing unless STELLWRIGHT_HAVE_WINDOW is defined. Typing is split over
 * two paths: TranslateKeyDown gives bytes or a window action for a key press, while printable
 * characters go through TextInputBytes. The picture tests cover stretching a screen by rows and
 * then choosing a whole factor for a window size. The sound test uses one SquareWave over several
 * calls, since its position in the wave carries on from one Fill to the next.
 */
#ifdef STELLWRIGHT_HAVE_WINDOW

#include "app/window/window_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sw {
namespace {

TEST(WindowKeys, KeyPressesTypeWhatThePcKeyboardDelivers) {
  const struct {
    SDL_Keycode key;
    // Num Lock decides for the keypad: without it 8 is the up arrow, with it the key press gives
    // nothing, or the digit would be typed twice.
    std::uint16_t mod;
    // Ctrl with a letter gives the letter's place in the alphabet: c is 3, z is 26 (\x1a). F10 is
    // written as two literals because D is a hex digit and would be read as part of \x1b.
    std::string bytes;
  } cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_TAB, KMOD_NONE, "\t"},
      {SDLK_UP, KMOD_NONE, "\x1bH"},
      {SDLK_DOWN, KMOD_NONE, "\x1bP"},
      {SDLK_LEFT, KMOD_NONE, "\x1bK"},
      {SDLK_RIGHT, KMOD_NONE, "\x1bM"},
      {SDLK_HOME, KMOD_NONE, "\x1bG"},
      {SDLK_END, KMOD_NONE, "\x1bO"},
      {SDLK_PAGEUP, KMOD_NONE, "\x1bI"},
      {SDLK_PAGEDOWN, KMOD_NONE, "\x1bQ"},
      {SDLK_INSERT, KMOD_NONE, "\x1bR"},
      {SDLK_DELETE, KMOD_NONE, "\x1bS"},
      {SDLK_F1, KMOD_NONE, "\x1b;"},
      {SDLK_F5, KMOD_NONE, "\x1b?"},
      {SDLK_F10, KMOD_NONE,
       "\x1b"
       "D"},
      {SDLK_KP_8, KMOD_NONE, "\x1bH"},
      {SDLK_KP_3, KMOD_NONE, "\x1bQ"},
      {SDLK_KP_8, KMOD_NUM, ""},  // typed as the digit, by text input
      {SDLK_c, KMOD_LCTRL, "\x03"},
      {SDLK_z, KMOD_RCTRL, "\x1a"},
      {SDLK_a, KMOD_NONE, ""},  // printable keys come as text input
      {SDLK_SPACE, KMOD_NONE, ""},
      {SDLK_LSHIFT, KMOD_NONE, ""},
  };
  for (const auto& c : cases) {
    const KeyPress press = TranslateKeyDown(c.key, c.mod);
    EXPECT_EQ(press.bytes, c.bytes) << SDL_GetKeyName(c.key);
    EXPECT_EQ(press.action, WindowKeyAction::None) << SDL_GetKeyName(c.key);
  }
}

// Alt decides for Return: alone it types "\r", with Alt it must type nothing, or the switch to
// full screen would also reach the program as input.
TEST(WindowKeys, WindowKeysTypeNothing) {
  const struct {
    SDL_Keycode key;
    std::uint16_t mod;
    WindowKeyAction action;
  } cases[] = {
      {SDLK_F11, KMOD_NONE, WindowKeyAction::ToggleFullScreen},
      {SDLK_RETURN, KMOD_LALT, WindowKeyAction::ToggleFullScreen},
      {SDLK_F12, KMOD_NONE, WindowKeyAction::Screenshot},
  };
  for (const auto& c : cases) {
    const KeyPress press = TranslateKeyDown(c.key, c.mod);
    EXPECT_EQ(press.action, c.action) << SDL_GetKeyName(c.key);
    EXPECT_EQ(press.bytes, "") << SDL_GetKeyName(c.key);
  }
}

TEST(WindowKeys, TypedTextBecomesCodePage437) {
  EXPECT_EQ(TextInputBytes("aZ 9~"), "aZ 9~");
  EXPECT_EQ(TextInputBytes("\xC3\xA9\xC3\xBC"), "\x82\x81");  // é ü
  EXPECT_EQ(TextInputBytes("\xC2\xA3x"), "\x9Cx");            // £
  // The "!" must survive, so all three bytes of the dropped character are stepped over.
  EXPECT_EQ(TextInputBytes("\xE2\x82\xAC!"), "!");            // € is not in the code page
  EXPECT_EQ(TextInputBytes("\x7F\x01q"), "q");                // control characters
  EXPECT_EQ(TextInputBytes("\xC3"), "");                      // cut short
}

TEST(WindowPicture, EveryScreenRowIsShownOnceOrTwiceInOrder) {
  RgbImage screen;
  screen.width = 640;
  screen.height = 400;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // Each pixel carries its own position: row 300 is stored as red 44 and green 1, and read
      // back below as 44 + 256.
      screen.pixels.push_back({static_cast<std::uint8_t>(y & 255),
                               static_cast<std::uint8_t>(y >> 8),
                               static_cast<std::uint8_t>(x & 255)});
    }
  }
  const RgbImage picture = StretchToPicture(screen);
  ASSERT_EQ(picture.width, kPictureWidth);
  ASSERT_EQ(picture.height, kPictureHeight);
  std::vector<int> shown(screen.height, 0);
  int previous = -1;
  for (int row = 0; row < picture.height; ++row) {
    const Rgb first = picture.pixels[static_cast<std::size_t>(row) * picture.width];
    const int from = first.r + 256 * first.g;
    // The middle of each picture row picks the screen row: rows 2 and 3 give 2000/960 and
    // 2800/960, both 2, so screen row 2 is shown twice.
    EXPECT_EQ(from, (2 * row + 1) * 400 / 960) << row;
    EXPECT_GE(from, previous);
    previous = from;
    ++shown.at(from);
    for (int x = 0; x < picture.width; x += 97) {
      // The same x indexes both images, because only the rows are stretched.
      EXPECT_EQ(picture.pixels[static_cast<std::size_t>(row) * picture.width + x],
                screen.pixels[static_cast<std::size_t>(from) * screen.width + x]);
    }
  }
  for (int y = 0; y < screen.height; ++y) {
    EXPECT_TRUE(shown[y] == 1 || shown[y] == 2) << y;
  }
}

TEST(WindowPicture, TheWholeFactorIsTheLargestThatFits) {
  EXPECT_EQ(WholeFactor(1280, 960), 2);
  EXPECT_EQ(WholeFactor(1279, 960), 1);
  // The tighter side decides: 1920 has room for three widths of 640, but 1080 for only two heights
  // of 480.
  EXPECT_EQ(WholeFactor(1920, 1080), 2);
  EXPECT_EQ(WholeFactor(3840, 2160), 4);
  // A window smaller than the picture still gets 1, not 0.
  EXPECT_EQ(WholeFactor(300, 200), 1);
}

TEST(WindowSound, TheSquareWaveHasTheFrequencyAcrossCalls) {
  SquareWave wave(44100, 3000);
  wave.SetFrequency(800);
  std::vector<std::int16_t> samples(44100);
  wave.Fill(std::span(samples).first(10000));
  wave.Fill(std::span(samples).subspan(10000));
  int changes = 0;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    ASSERT_TRUE(samples[k] == 3000 || samples[k] == -3000) << k;
    if (k > 0 && samples[k] != samples[k - 1]) ++changes;
  }
  // One second at 800 cycles has two changes a cycle, 1600; the tolerance of 1 covers where the
  // wave stands at the ends.
  EXPECT_NEAR(changes, 2 * 800, 1);

  // Frequency 0 means silence, samples of 0 rather than a wave held at 3000 or -3000.
  wave.SetFrequency(0);
  wave.Fill(samples);
  EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 44100);
}

}  // namespace
}  // namespace sw

#endif  // STELLWRIGHT_HAVE_WINDOW
