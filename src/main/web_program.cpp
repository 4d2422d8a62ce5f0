#include "main/web_program.h"

#include <emscripten.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/web/web_host.h"
#include "hosttools/png_file.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "shell/program.h"
#include "storage/sector_file_format.h"
#include "storage/sector_files.h"

namespace sw {

// What the page's buttons reach while the program runs: the machine, and the program's state
// from its start to its end. The page holds it by its address (StellwrightPage.attach), so that
// nothing of it is global.
struct WebSession {
  Pc& pc;
  ProgramState* state = nullptr;
};

}  // namespace sw

EM_JS(void, ShowPageMessage, (const char* text), { StellwrightPage.message(UTF8ToString(text)); });
EM_JS(void, PageAttach, (void* session), { StellwrightPage.attach(session); });
EM_JS(void, PageEnded, (int code), { StellwrightPage.ended(code); });
EM_ASYNC_JS(void, PageFinalSync, (), { await StellwrightPage.syncIfChanged(); });

namespace {

// Where the page keeps the disk (IndexedDB behind it) and the shipped files.
constexpr const char* kDiskFolder = "/disk";
constexpr const char* kDataFolder = "/data";
// The files the page's Screenshot and Share buttons read.
constexpr const char* kScreenshotFile = "/tmp/screen.png";
constexpr const char* kShareFile = "/tmp/SHARE.SEC";

// The page's arguments: "--clock WHEN", "--sector FILE", and the program's switches.
struct PageArgs {
  sw::PcSettings settings;
  std::string sharedSector;
};

PageArgs ReadPageArgs(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  PageArgs page;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--clock" && k + 1 < args.size()) {
      page.settings.clockStart = sw::ParseDateTime(args[++k]);
      if (!page.settings.clockStart) {
        ShowPageMessage(
            ("The clock in the address (" + args[k] +
             ") is not of the form YYYY-MM-DDTHH:MM:SS.hh; the real clock runs instead.")
                .c_str());
      }
    } else if (args[k] == "--sector" && k + 1 < args.size()) {
      page.sharedSector = args[++k];
    } else {
      page.settings.programArgs.push_back(args[k]);
    }
  }
  page.settings.dataDirectories = {kDataFolder};
  return page;
}

// The shared sector in memory as if L had loaded it.
void PutSharedSector(sw::ProgramState& state, const std::string& path) {
  sw::SectorGrid grid;
  if (sw::ReadSectorFile(state.pc.disk, path, grid) == sw::kDiskOk) {
    sw::SetSector(state, grid);
  } else {
    ShowPageMessage("The sector in the link could not be read.");
  }
}

}  // namespace

extern "C" {

// The Screenshot button: the screen as a headless screenshot or the window's F12 has it
// (640 x 400), written to /tmp/screen.png. 1 when written.
EMSCRIPTEN_KEEPALIVE int sw_web_screenshot(const sw::WebSession* session) {
  if (session == nullptr) return 0;
  return sw::WritePng(kScreenshotFile, sw::RenderScreenPalette(session->pc, true)) ? 1 : 0;
}

// The Share button: the sector in memory as a sector file, written to /tmp/SHARE.SEC. 1 when
// written, 0 when there is no sector in memory (or the file could not be written).
EMSCRIPTEN_KEEPALIVE int sw_web_share(sw::WebSession* session) {
  if (session == nullptr || session->state == nullptr || session->state->systemCount == 0) {
    return 0;
  }
  return sw::WriteSectorFile(session->pc.disk, session->state->grid, kShareFile) == sw::kDiskOk ? 1
                                                                                                : 0;
}

}  // extern "C"

namespace sw {

int RunWebPage(int argc, char** argv) {
  const PageArgs page = ReadPageArgs(argc, argv);
  if (chdir(kDiskFolder) != 0) ShowPageMessage("The disk folder is missing; files cannot be kept.");

  WebHost host;
  const auto machine = std::make_unique<Pc>(host);
  Pc& pc = *machine;
  pc.disk.SetCurrentDirectory(kDiskFolder);
  ConfigurePc(pc, page.settings);
  pc.printer.CaptureInMemory(true);  // the host appends it to the printer's file

  WebSession session{pc};
  ProgramHooks hooks;
  hooks.started = [&](ProgramState& state) {
    session.state = &state;
    if (!page.sharedSector.empty()) PutSharedSector(state, page.sharedSector);
  };
  PageAttach(&session);
  std::string failure;
  const int code = RunProgramOn(
      pc, [&hooks](Pc& on) { return RunProgramWith(on, hooks); }, failure);
  session.state = nullptr;
  if (!failure.empty()) ShowPageMessage(("The program stopped: " + failure).c_str());
  host.Present(pc);
  host.DrainPrinter(pc);
  PageFinalSync();
  PageAttach(nullptr);
  PageEnded(code);
  return code;
}

}  // namespace sw
