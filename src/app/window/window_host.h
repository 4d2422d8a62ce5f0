// The window front-end: the PC's screen in an SDL window, its keyboard from the window's keys,
// its beeper through SDL audio.
//
// This folder is built into the module stellwright-window.so, the only part of the program that
// links SDL2; the executable opens it when the window is chosen and calls its entry point
// (window_module_entry.cpp, app/window_module.h), so that nothing else loads SDL2 and the dozens
// of libraries under it. The other ways measured: a separate batch executable linked fully
// statically starts about 1 ms sooner (a one-file report in 2.8 ms of processor time against
// 4.0 ms; the difference is the dynamic linking of libstdc++), but it would carry its own copy of
// the C library, could not be built with the sanitizers, and a window executable started from it
// could not fall back to the terminal or headless when SDL2 is missing (the dynamic loader fails
// after the exec); linking only libstdc++ statically would put two libstdc++ in one process as
// soon as a graphics driver loads the shared one. The module keeps one executable, the same in
// every build, with a fallback decided before anything is lost.
// Everything the module uses from the floors below it comes from the executable, which exports
// its symbols for it (src/main/CMakeLists.txt).
//
// The program runs on the main thread, and the host keeps the window alive from inside the
// program's waits: WaitForKey sleeps in SDL_WaitEventTimeout until a key arrives (waking for the
// text blink and to keep a tone playing), Sleep handles events until the pause is over, PollKeys
// takes the events that are pending without waiting. The picture is redrawn when the screen has
// changed, when the blink phase turns (every 266 ms, only while blinking text is shown) and when
// the window asks for it (exposed, resized).
//
// Closing the window types "Q", the main menu's quit key, so the program asks whether to quit
// (and, when the security level guards quitting, for the code word); closing it again before
// typing any key ends the run at once.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/window/window_parts.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/text_console.h"

namespace sw {

// The beeper: sample rate and amplitude (of 32767; about a tenth, so a beep does not startle).
inline constexpr int kSampleRate = 44100;
inline constexpr std::int16_t kToneAmplitude = 3000;

struct WindowOptions {
  std::optional<DateTime> clockStart;  // a clock that starts then; none: the real clock
  std::string printerPath;             // empty: the printer's default
  std::vector<std::string> programArgs;
  std::vector<std::string> dataDirectories;  // empty: the disk's own default
  int scale = 0;                             // whole factor of the 640 x 480 picture; 0: 2, or
                                             // 1 when the display is too small for 2
  std::string screenshotDirectory = ".";     // where F12 writes its PNG files
  bool verbose = false;                      // tell on err when there is no sound
};

class WindowHost : public Host {
 public:
  // Opens the window (and the sound, when there is any: without it the run is silent, with a
  // note on err when verbose). Throws std::runtime_error when the window cannot be opened.
  WindowHost(const WindowOptions& options, std::ostream& err);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Sleep(Pc& pc, int ms) override;
  void Sound(int hz) override;
  void Present(const Pc& pc) override;

  // Writes the next free DIR/stellwright-NNN.png and shows its name in the title; the path, or
  // empty on failure.
  std::string WriteScreenshot(const Pc& pc);

  // For tests: the window, what it shows, the picture's colours as the renderer has them.
  SDL_Window* Window() const { return window_; }
  std::string Title() const;
  RgbImage ReadWindowPixels();  // the whole window, borders included
  bool SoundOpen() const { return audio_ != 0; }
  bool BlinkPhaseOn() const;

 private:
  // Says in the title, once per run, that printer output could not be written.
  void TellPrinterFailure(const Pc& pc);
  // Handles the events that arrive within timeoutMs (0: only those pending), then keeps the
  // tone playing and the picture up to date.
  void Pump(Pc& pc, int timeoutMs);
  void Handle(Pc& pc, const SDL_Event& event);
  void Close(Pc& pc);
  void Typed(Pc& pc, const std::string& bytes);
  void ToggleFullScreen();
  void SetTitle(const std::string& note);
  // How long a wait may last before the blink or the tone needs the host again.
  int WakeWithinMs() const;
  // The virtual clock keeps up with the real time that has passed.
  void CatchUpClock(Pc& pc) const;
  void TopUpTone();
  void UpdatePicture(const Pc& pc, bool force);
  void DrawFrame();  // without showing it
  void Draw();

  const WindowOptions& options_;
  std::ostream& err_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // The picture with blinking characters shown and hidden (the second only for a text screen
  // that has some): the blink then needs no new picture, only the other texture.
  SDL_Texture* textures_[2] = {nullptr, nullptr};
  int phaseShown_ = 0;  // which texture the window shows
  SDL_AudioDeviceID audio_ = 0;
  void* alsa_ = nullptr;  // the sound library, loaded to silence its reports
  SquareWave wave_{kSampleRate, kToneAmplitude};
  std::vector<std::int16_t> samples_;
  std::vector<std::uint32_t> texels_;
  // What the picture was drawn from, and the screen now; the picture is redrawn when they differ.
  ScreenSnapshot shown_{}, next_{};
  std::string note_;          // shown in the title after the program's name
  bool hasBlink_ = false;     // the text screen shown has blinking characters
  bool closeAsked_ = false;   // the window was closed once since the last key
  bool printerTold_ = false;  // the title has said that printer output could not be written
  std::uint64_t startTicks_ = 0;
  std::uint64_t lastPollPresent_ = 0;
};

// Runs program in a window; returns the exit code. Messages go to err.
int RunWindow(const WindowOptions& options, const std::function<int(Pc&)>& program,
              std::ostream& err);

// The front-end's entry from the command line.
int RunWindowFrontEnd(const CommandLine& line, const std::function<int(Pc&)>& program,
                      std::ostream& err);

}  // namespace sw
