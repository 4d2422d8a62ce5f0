// The web page front-end: the PC's screen in the page's canvas, its keyboard from the page's key
// events and key buttons (which offer the keys the screen asks for, screen_keys.h), the screen's
// text for screen readers, its beeper through Web Audio, its disk on the browser's storage
// (IndexedDB).
//
// The program runs as it does everywhere else, in one call that returns when the user quits;
// the page stays alive because every wait and pause of the program yields to the browser
// (Emscripten's Asyncify unwinds the call and resumes it when the page wakes it). A wait for a
// key sleeps until the page hands over a key, without waking in between: the page itself turns
// the phases of blinking text. A program that only polls for keys yields every few milliseconds
// so that the page stays responsive and its screen is shown.
//
// Keys are handed to the program one keystroke at a time, when it has read the last one, as the
// headless runner types its scripts. With a virtual clock (?clock= in the page's address) the
// clock also moves as in a headless run, only by the program's own pauses and by a millisecond
// for every look at the keyboard that finds nothing, so that the same keys give the same
// screens as `--headless --clock` with the same moment; the pauses still take their real time.
//
// The printer's output is gathered in memory and appended to its file on the disk whenever the
// program waits, pauses or lets the page run (a write to the page's file system costs a call
// into the page, and a print run makes thousands). When the program waits for a key, files
// that changed on its disk (a save, the printer's output) are written to the browser's storage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_picture.h"
#include "platform/host.h"

namespace sw {

class WebHost : public Host {
 public:
  WebHost();

  void WaitForKey(Pc& pc) override;
  void PollKeys(Pc& pc) override;
  void Sleep(Pc& pc, int ms) override;
  void Sound(int hz) override;
  void Present(const Pc& pc) override;

  // Page side: a key event (KeyboardEvent.key and modifier bits, see page_keys.h); false when
  // the program has no use for it. Text typed into the page's text field.
  static bool KeyFromPage(std::string_view key, int modifiers);
  static void TextFromPage(std::string_view utf8);

  // Appends what the program printed since the last time to the printer's file.
  void DrainPrinter(Pc& pc);

 private:
  // Hands the program the next keystroke the page queued, when it has read the last one.
  bool Deliver(Pc& pc);
  void UpdatePicture(const Pc& pc, bool force);
  // Tells the page the screen's text and the keys it asks for, when the text changed.
  void UpdateScreenText(const Pc& pc);
  void YieldNow(Pc& pc);

  ScreenSnapshot shown_{}, next_{};
  bool drawn_ = false;
  std::vector<std::uint8_t> frames_[2];  // RGBA, blinking text shown and hidden
  double lastYield_ = 0;
  bool printerFailed_ = false;
  std::string screenText_ = "-";  // what the page was last told (nothing yet)
};

}  // namespace sw
