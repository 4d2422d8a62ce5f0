#include "app/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>

#include "app/headless_host.h"
#include "app/pc_keys.h"
#include "app/web/page_keys.h"
#include "app/web/screen_keys.h"
#include "platform/pc.h"
#include "platform/screen_image.h"

// The page's side of the host (page.js defines StellwrightPage).

// Shows the picture: RGBA, 640 x 480; the second with blinking text hidden, or 0.
EM_JS(void, PageDraw, (const std::uint8_t* shown, const std::uint8_t* hidden), {
  const size = 640 * 480 * 4;
  StellwrightPage.draw(HEAPU8.subarray(shown, shown + size),
                       hidden ? HEAPU8.subarray(hidden, hidden + size) : null);
});
// Sleeps until the page has a key for the program or ms milliseconds have passed (for ever
// when ms < 0; 0 only lets the browser handle what is pending).
EM_ASYNC_JS(void, PageWait, (int ms), { await StellwrightPage.waitForEvent(ms); });
// Writes the disk's changed files to the browser's storage.
EM_ASYNC_JS(void, PageSync, (), { await StellwrightPage.syncIfChanged(); });
EM_JS(void, PageWaiting, (int waiting), { StellwrightPage.setWaiting(waiting != 0); });
// The program looks for a key and finds none (the benchmark's stopwatch).
EM_JS(void, PageLooks, (), { StellwrightPage.status.lookedMs = performance.now(); });
EM_JS(void, PageWake, (), { StellwrightPage.wake(); });
EM_JS(void, PageMessage, (const char* text), { StellwrightPage.message(UTF8ToString(text)); });
EM_JS(void, PageTone, (int hz), { StellwrightPage.tone(hz); });
// The screen's characters (for screen readers) and the keys it asks for (PageKeyList's lines,
// for the page's key buttons).
EM_JS(void, PageScreenText, (const char* text, const char* keys),
      { StellwrightPage.screenText(UTF8ToString(text), UTF8ToString(keys)); });
// Whether the page holds the keys typed back for now (so that a script typed into it reaches the
// program as a typed-ahead script reaches it in a headless run).
EM_JS(int, PageHoldsKeys, (), { return StellwrightPage.status.holdKeys ? 1 : 0; });

namespace sw {

namespace {

// How often a program that only polls for keys lets the page run and shows its screen.
constexpr double kPollYieldMs = 50;

// Keystrokes from the page that the program has not been handed yet.
std::deque<std::string>& PendingKeystrokes() {
  static std::deque<std::string> keystrokes;
  return keystrokes;
}

// The screen image as the picture the page shows, RGBA: the 4:3 stretch of StretchToPicture
// (its rows repeated, the columns one to one), written straight into the page's pixels.
void PictureRgba(const RgbImage& screen, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 4);
  const RgbImage picture = screen.width == kPictureWidth ? RgbImage{} : StretchToPicture(screen);
  const RgbImage& source = screen.width == kPictureWidth ? screen : picture;
  std::uint8_t* out = rgba.data();
  int converted = -1;
  for (int row = 0; row < kPictureHeight; ++row) {
    const int from =
        source.height == kPictureHeight
            ? row
            : static_cast<int>((2LL * row + 1) * source.height / (2LL * kPictureHeight));
    std::uint8_t* line = out + static_cast<std::size_t>(row) * kPictureWidth * 4;
    if (from == converted) {  // a repeated row: the row before it again
      std::copy_n(line - kPictureWidth * 4, kPictureWidth * 4, line);
      continue;
    }
    const Rgb* pixel = source.pixels.data() + static_cast<std::size_t>(from) * kPictureWidth;
    for (int x = 0; x < kPictureWidth; ++x, ++pixel) {
      line[4 * x] = pixel->r;
      line[4 * x + 1] = pixel->g;
      line[4 * x + 2] = pixel->b;
      line[4 * x + 3] = 255;
    }
    converted = from;
  }
}

}  // namespace

WebHost::WebHost() : lastYield_(emscripten_get_now()) {}

bool WebHost::KeyFromPage(std::string_view key, int modifiers) {
  std::string bytes = TranslatePageKey(key, modifiers);
  if (bytes.empty()) return false;
  PendingKeystrokes().push_back(std::move(bytes));
  PageWake();
  return true;
}

void WebHost::TextFromPage(std::string_view utf8) {
  const std::string bytes = TextInputBytes(utf8);
  for (char ch : bytes) PendingKeystrokes().emplace_back(1, ch);
  if (!bytes.empty()) PageWake();
}

bool WebHost::Deliver(Pc& pc) {
  if (pc.keyboard.Pending() > 0) return false;  // the program has not read the last key yet
  std::deque<std::string>& keystrokes = PendingKeystrokes();
  if (keystrokes.empty() || PageHoldsKeys() != 0) return false;
  pc.keyboard.Push(keystrokes.front());
  keystrokes.pop_front();
  return true;
}

void WebHost::DrainPrinter(Pc& pc) {
  const std::string printed = pc.printer.TakeCaptured();
  if (printed.empty()) return;
  std::FILE* file = std::fopen(pc.printer.OutputPath().c_str(), "ab");
  const bool ok =
      file != nullptr && std::fwrite(printed.data(), 1, printed.size(), file) == printed.size();
  if (file != nullptr && std::fclose(file) != 0) printerFailed_ = true;
  if (!ok && !printerFailed_) {
    PageMessage(
        ("The printer's output could not be written to " + pc.printer.OutputPath()).c_str());
  }
  printerFailed_ = printerFailed_ || !ok;
}

void WebHost::WaitForKey(Pc& pc) {
  PageLooks();
  UpdatePicture(pc, false);
  UpdateScreenText(pc);
  DrainPrinter(pc);
  PageSync();
  PageWaiting(1);
  while (!Deliver(pc)) PageWait(-1);
  PageWaiting(0);
  lastYield_ = emscripten_get_now();
}

void WebHost::PollKeys(Pc& pc) {
  if (Deliver(pc)) return;
  if (pc.clock.IsVirtual()) pc.clock.Advance(kPollCostMs);
  if (emscripten_get_now() - lastYield_ >= kPollYieldMs) YieldNow(pc);
}

void WebHost::Sleep(Pc& pc, int ms) {
  UpdatePicture(pc, false);
  DrainPrinter(pc);
  const double deadline = emscripten_get_now() + ms;
  for (double now = emscripten_get_now(); now < deadline; now = emscripten_get_now()) {
    PageWait(static_cast<int>(deadline - now) + 1);
  }
  lastYield_ = emscripten_get_now();
}

void WebHost::Sound(int hz) {
  PageTone(hz);
}

void WebHost::Present(const Pc& pc) {
  UpdatePicture(pc, false);
}

void WebHost::YieldNow(Pc& pc) {
  UpdatePicture(pc, false);
  DrainPrinter(pc);
  PageWait(0);
  lastYield_ = emscripten_get_now();
}

void WebHost::UpdateScreenText(const Pc& pc) {
  std::string text = ScreenText(pc);
  if (text == screenText_) return;
  screenText_ = std::move(text);
  PageScreenText(screenText_.c_str(), PageKeyList(KeysAskedBy(screenText_)).c_str());
}

void WebHost::UpdatePicture(const Pc& pc, bool force) {
  next_.Take(pc);
  if (drawn_ && !force && next_ == shown_) return;
  shown_ = next_;
  drawn_ = true;
  for (int phase = 0; phase < (shown_.blink ? 2 : 1); ++phase) {
    PictureRgba(RenderScreen(pc, phase == 0), frames_[phase]);
  }
  PageDraw(frames_[0].data(), shown_.blink ? frames_[1].data() : nullptr);
}

}  // namespace sw

extern "C" {

// Called by the page for every key event: 1 when the program takes the key (the page then keeps
// the browser from acting on it).
EMSCRIPTEN_KEEPALIVE int sw_web_key(const char* key, int modifiers) {
  return sw::WebHost::KeyFromPage(key, modifiers) ? 1 : 0;
}

// Text typed into the page's text field (the system keyboard of a tablet).
EMSCRIPTEN_KEEPALIVE void sw_web_text(const char* utf8) {
  sw::WebHost::TextFromPage(utf8);
}

}  // extern "C"
