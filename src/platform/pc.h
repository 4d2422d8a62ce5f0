// The emulated PC: every device the program uses, owned together. The program receives a Pc&
// explicitly; several Pcs can live in one process (tests).
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/text_console.h"

namespace sw {

class Pc {
 public:
  explicit Pc(Host& host);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Host& host() { return host_; }
  const Host& host() const { return host_; }

  // The program's command-line switches (front-end options of the form --name removed).
  std::vector<std::string> args;
  // A sector file that the program loads at its start, before the main menu (--load); "" none.
  std::string startSectorFile;

 private:
  Host& host_;

 public:
  Graphics graphics;
  Speaker speaker{*this};
  TextConsole console{graphics, speaker};
  Keyboard keyboard{*this};
  Clock clock{*this};
  Disk disk;
  Printer printer;
};

}  // namespace sw
