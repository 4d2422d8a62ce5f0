// The entry point of the window module (app/window_module.h): the executable opens
// stellwright-window.so when the window is chosen and calls stellwright_window_main.
#include "app/window_module.h"

#include "app/window/window_host.h"

#ifndef STELLWRIGHT_VERSION
#define STELLWRIGHT_VERSION "1.22"
#endif

extern "C" __attribute__((visibility("default"))) const char* stellwright_window_version() {
  return STELLWRIGHT_VERSION;
}

extern "C" __attribute__((visibility("default"))) int stellwright_window_main(
    const sw::WindowModuleCall* call) {
  return sw::RunWindowFrontEnd(*call->line, *call->program, *call->err);
}
