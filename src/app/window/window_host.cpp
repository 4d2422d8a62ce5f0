#include "app/window/window_host.h"

#include "app/program_run.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "hosttools/data_directories.h"
#include "hosttools/exit_codes.h"
#include "hosttools/png_file.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

namespace sw {

namespace {

constexpr const char* kTitle = "Stellwright";
// Milliseconds of tone kept queued ahead, so a busy program does not starve the beeper.
constexpr int kToneAheadMs = 150;
// How often a program that only polls for keys gets its screen redrawn.
constexpr std::uint64_t kPollRedrawMs = 20;
// The longest a wait for a key sleeps without looking round.
constexpr int kIdleWakeMs = 500;
constexpr int kToneWakeMs = 25;

std::uint64_t Ticks() {
  return SDL_GetTicks64();
}

// SDL's own log lines are for the program's developer; --verbose shows them.
void DiscardSdlLog(void*, int, SDL_LogPriority, const char*) {}

// ALSA's library reports every step of a failed search for a sound card on standard error.
// SDL loads it at run time, so it is loaded here first (SDL then gets the same library) and
// given a handler that drops those reports; a machine without it has nothing to silence.
void DiscardAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void* QuietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return nullptr;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&DiscardAlsaReport);
  return alsa;
}

// Whether SDL's video driver shows the window to somebody. Without a display SDL takes its
// offscreen driver, whose window nobody sees: unless the user chose that driver (SDL_VIDEODRIVER,
// as the tests do), that is no display.
bool ShowsAWindow(const char* driver) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && *chosen != '\0') return true;
  const std::string name = driver == nullptr ? "" : driver;
  return name != "offscreen" && name != "dummy";
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, std::ostream& err)
    : options_(options), err_(err) {
  // Ctrl+C in the terminal ends the program as usual; closing the window is handled here.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // SDL's software renderer draws straight into the window (the environment's SDL_RENDER_DRIVER
  // and SDL_FRAMEBUFFER_ACCELERATION choose otherwise): the picture changes seldom and is only
  // magnified by whole factors, and a machine without a graphics card would otherwise draw
  // through a software OpenGL, at several times the cost of each blink.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!options.verbose) SDL_LogSetOutputFunction(&DiscardSdlLog, nullptr);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  if (!ShowsAWindow(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw std::runtime_error(
        "no display (no X display or Wayland compositor answers at DISPLAY or WAYLAND_DISPLAY)");
  }

  int scale = options.scale;
  if (scale <= 0) {
    scale = 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        WholeFactor(usable.w, usable.h) < scale) {
      scale = 1;
    }
  }
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (window_ != nullptr && renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  for (SDL_Texture*& texture : textures_) {
    if (renderer_ != nullptr) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  kPictureWidth, kPictureHeight);
    }
  }
  if (textures_[0] == nullptr || textures_[1] == nullptr) {
    const std::string error = SDL_GetError();
    for (SDL_Texture* texture : textures_) {
      if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error(error);
  }
  SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
  SDL_RenderSetLogicalSize(renderer_, kPictureWidth, kPictureHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_StartTextInput();

  alsa_ = QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // samples are queued from the program's thread
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
  }
  // Without a sound device the program runs silent, as a PC without a speaker would.
  if (audio_ == 0 && options.verbose) err_ << "stellwright: no sound (" << SDL_GetError() << ")\n";

  startTicks_ = Ticks();
  Draw();
}

WindowHost::~WindowHost() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  if (alsa_ != nullptr) dlclose(alsa_);
}

void WindowHost::TellPrinterFailure(const Pc& pc) {
  if (printerTold_) return;
  const std::string notice = PrinterNotice(pc);
  if (notice.empty()) return;
  printerTold_ = true;
  SetTitle(notice);
}

void WindowHost::WaitForKey(Pc& pc) {
  TellPrinterFailure(pc);
  UpdatePicture(pc, false);
  while (pc.keyboard.Pending() == 0) Pump(pc, WakeWithinMs());
  CatchUpClock(pc);
}

void WindowHost::PollKeys(Pc& pc) {
  Pump(pc, 0);
  const std::uint64_t now = Ticks();
  if (now - lastPollPresent_ >= kPollRedrawMs) {
    lastPollPresent_ = now;
    UpdatePicture(pc, false);
  }
  CatchUpClock(pc);
}

void WindowHost::Sleep(Pc& pc, int ms) {
  TellPrinterFailure(pc);
  UpdatePicture(pc, false);
  const std::uint64_t deadline = Ticks() + static_cast<std::uint64_t>(std::max(ms, 0));
  Pump(pc, 0);
  for (std::uint64_t now = Ticks(); now < deadline; now = Ticks()) {
    Pump(pc, static_cast<int>(std::min<std::uint64_t>(deadline - now, WakeWithinMs())));
  }
  CatchUpClock(pc);
}

void WindowHost::Sound(int hz) {
  if (audio_ == 0) return;
  SDL_ClearQueuedAudio(audio_);
  wave_.SetFrequency(std::max(hz, 0));
  TopUpTone();
}

void WindowHost::Present(const Pc& pc) {
  UpdatePicture(pc, false);
}

void WindowHost::Pump(Pc& pc, int timeoutMs) {
  SDL_Event event;
  bool got =
      timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
  while (got) {
    Handle(pc, event);
    got = SDL_PollEvent(&event) != 0;
  }
  TopUpTone();
  // The blink phase may have turned (the screen itself does not change while the host runs).
  const int phase = hasBlink_ && !BlinkPhaseOn() ? 1 : 0;
  if (phase != phaseShown_) {
    phaseShown_ = phase;
    Draw();
  }
}

void WindowHost::Handle(Pc& pc, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Close(pc);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close(pc);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Draw();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      UpdatePicture(pc, true);
      break;
    case SDL_KEYDOWN: {
      const KeyPress press = TranslateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      if (press.action == WindowKeyAction::ToggleFullScreen && event.key.repeat == 0) {
        ToggleFullScreen();
      } else if (press.action == WindowKeyAction::Screenshot && event.key.repeat == 0) {
        WriteScreenshot(pc);
      }
      Typed(pc, press.bytes);
      break;
    }
    case SDL_TEXTINPUT:
      Typed(pc, TextInputBytes(event.text.text));
      break;
    default:
      break;
  }
}

void WindowHost::Close(Pc& pc) {
  if (closeAsked_) throw ProgramEnd{kExitOk};
  closeAsked_ = true;
  pc.keyboard.Push('Q');
  SetTitle("close the window again to end it at once");
}

void WindowHost::Typed(Pc& pc, const std::string& bytes) {
  if (bytes.empty()) return;
  pc.keyboard.Push(bytes);
  if (closeAsked_ || !note_.empty()) {
    closeAsked_ = false;
    SetTitle("");
  }
}

void WindowHost::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Draw();
}

void WindowHost::SetTitle(const std::string& note) {
  note_ = note;
  const std::string title = note.empty() ? std::string(kTitle) : std::string(kTitle) + " - " + note;
  SDL_SetWindowTitle(window_, title.c_str());
}

std::string WindowHost::Title() const {
  return SDL_GetWindowTitle(window_);
}

bool WindowHost::BlinkPhaseOn() const {
  return (Ticks() - startTicks_) / kBlinkPhaseMs % 2 == 0;
}

int WindowHost::WakeWithinMs() const {
  int wake = kIdleWakeMs;
  if (wave_.Frequency() > 0) wake = kToneWakeMs;
  if (hasBlink_) {
    const int intoPhase = static_cast<int>((Ticks() - startTicks_) % kBlinkPhaseMs);
    wake = std::min(wake, kBlinkPhaseMs - intoPhase);
  }
  return std::max(wake, 1);
}

void WindowHost::CatchUpClock(Pc& pc) const {
  if (!pc.clock.IsVirtual()) return;
  const std::int64_t real = static_cast<std::int64_t>(Ticks() - startTicks_);
  const std::int64_t behind = real - pc.clock.ElapsedMs();
  if (behind > 0) pc.clock.Advance(behind);
}

void WindowHost::TopUpTone() {
  if (audio_ == 0 || wave_.Frequency() == 0) return;
  const std::size_t want = static_cast<std::size_t>(kSampleRate) * kToneAheadMs / 1000;
  const std::size_t queued = SDL_GetQueuedAudioSize(audio_) / sizeof(std::int16_t);
  if (queued >= want) return;
  samples_.resize(want - queued);
  wave_.Fill(samples_);
  SDL_QueueAudio(audio_, samples_.data(),
                 static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
}

void WindowHost::UpdatePicture(const Pc& pc, bool force) {
  ScreenSnapshot& now = next_;
  now.Take(pc);
  hasBlink_ = now.blink;
  const bool changed = force || !(now == shown_);
  if (changed) {
    shown_ = now;
    // The textures hold 32-bit pixels, as windows usually do: drawing them needs no conversion.
    for (int phase = 0; phase < (hasBlink_ ? 2 : 1); ++phase) {
      const RgbImage picture = StretchToPicture(RenderScreen(pc, phase == 0));
      texels_.resize(picture.pixels.size());
      for (std::size_t k = 0; k < texels_.size(); ++k) {
        const Rgb& p = picture.pixels[k];
        texels_[k] = (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
      }
      SDL_UpdateTexture(textures_[phase], nullptr, texels_.data(), picture.width * 4);
    }
  }
  const int phase = hasBlink_ && !BlinkPhaseOn() ? 1 : 0;
  if (changed || phase != phaseShown_) {
    phaseShown_ = phase;
    Draw();
  }
}

void WindowHost::DrawFrame() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, textures_[phaseShown_], nullptr, nullptr);
}

void WindowHost::Draw() {
  DrawFrame();
  SDL_RenderPresent(renderer_);
}

RgbImage WindowHost::ReadWindowPixels() {
  RgbImage image;
  DrawFrame();
  SDL_RenderSetLogicalSize(renderer_, 0, 0);  // read the whole window, borders too
  if (SDL_GetRendererOutputSize(renderer_, &image.width, &image.height) == 0) {
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                             image.width * 3) != 0) {
      image = {};
    }
  }
  SDL_RenderSetLogicalSize(renderer_, kPictureWidth, kPictureHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  SDL_RenderPresent(renderer_);
  return image;
}

std::string WindowHost::WriteScreenshot(const Pc& pc) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::absolute(options_.screenshotDirectory, ec);
  std::string reason;
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "stellwright-%03d.png", n);
    const fs::path path = dir / name;
    if (fs::exists(fs::symlink_status(path, ec))) continue;
    if (WritePng(path.string(), RenderScreenPalette(pc, true), &reason)) {
      SetTitle("screenshot written to " + path.string());
      return path.string();
    }
    break;
  }
  if (reason.empty()) reason = "every name up to stellwright-999.png is taken";
  err_ << "stellwright: cannot write a screenshot in " << dir.string() << " (" << reason << ")\n";
  SetTitle("cannot write a screenshot in " + dir.string() + " (" + reason + ")");
  return {};
}

int RunWindow(const WindowOptions& options, const std::function<int(Pc&)>& program,
              std::ostream& err) {
  std::unique_ptr<WindowHost> host;
  try {
    host = std::make_unique<WindowHost>(options, err);
  } catch (const std::runtime_error& e) {
    err << "stellwright: cannot open the window: " << e.what() << '\n' << WithoutWindowAdvice();
    return kExitError;
  }
  auto pc = std::make_unique<Pc>(*host);
  ConfigurePc(
      *pc, {options.programArgs, options.clockStart, options.printerPath, options.dataDirectories});
  std::string failure;
  const int code = RunProgramOn(*pc, program, failure);
  if (!failure.empty()) err << "stellwright: error: " << failure << '\n';
  return code;
}

int RunWindowFrontEnd(const CommandLine& line, const std::function<int(Pc&)>& program,
                      std::ostream& err) {
  WindowOptions options;
  options.clockStart = line.clockStart;
  options.printerPath = line.printerPath;
  options.programArgs = line.programArgs;
  options.dataDirectories = DefaultDataDirectories();
  options.verbose = line.verbose;
  return RunWindow(options, program, err);
}

}  // namespace sw
