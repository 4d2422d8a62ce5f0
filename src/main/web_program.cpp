#include "main/web_program.h"

#include <emscripten.h>
#include <unistd.h>

#include <memory>
#include <optional>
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

EM_JS(void, ShowPageMessage, (const char* text), { StellwrightPage.message(UTF8ToString(text)); });
EM_JS(void, PageEnded, (int code), { StellwrightPage.ended(code); });
EM_ASYNC_JS(void, PageFinalSync, (), { await StellwrightPage.syncIfChanged(); });

namespace {

// Where the page keeps the disk (IndexedDB behind it) and the shipped files.
constexpr const char* kDiskFolder = "/disk";
constexpr const char* kDataFolder = "/data";
// The files the page's Screenshot and Share buttons read.
constexpr const char* kScreenshotFile = "/tmp/screen.png";
constexpr const char* kShareFile = "/tmp/SHARE.SEC";

sw::Pc* g_pc = nullptr;
sw::ProgramState* g_state = nullptr;

}  // namespace

extern "C" {

// The Screenshot button: the screen as a headless screenshot or the window's F12 has it
// (640 x 400), written to /tmp/screen.png. 1 when written.
EMSCRIPTEN_KEEPALIVE int sw_web_screenshot() {
  if (g_pc == nullptr) return 0;
  return sw::WritePng(kScreenshotFile, sw::RenderScreenPalette(*g_pc, true)) ? 1 : 0;
}

// The Share button: the sector in memory as a sector file, written to /tmp/SHARE.SEC. 1 when
// written, 0 when there is no sector in memory (or the file could not be written).
EMSCRIPTEN_KEEPALIVE int sw_web_share() {
  if (g_state == nullptr || g_state->systemCount == 0) return 0;
  return sw::WriteSectorFile(g_pc->disk, g_state->grid, kShareFile) == sw::kDiskOk ? 1 : 0;
}

}  // extern "C"

namespace sw {

int RunWebPage(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  sw::PcSettings settings;
  std::string sharedSector;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--clock" && k + 1 < args.size()) {
      settings.clockStart = sw::ParseDateTime(args[++k]);
      if (!settings.clockStart) {
        ShowPageMessage(
            ("The clock in the address (" + args[k] +
             ") is not of the form YYYY-MM-DDTHH:MM:SS.hh; the real clock runs instead.")
                .c_str());
      }
    } else if (args[k] == "--sector" && k + 1 < args.size()) {
      sharedSector = args[++k];
    } else {
      settings.programArgs.push_back(args[k]);
    }
  }
  settings.dataDirectories = {kDataFolder};
  if (chdir(kDiskFolder) != 0) ShowPageMessage("The disk folder is missing; files cannot be kept.");

  sw::WebHost host;
  auto pc = std::make_unique<sw::Pc>(host);
  pc->disk.SetCurrentDirectory(kDiskFolder);
  sw::ConfigurePc(*pc, settings);
  pc->printer.CaptureInMemory(true);  // the host appends it to the printer's file
  auto state = std::make_unique<sw::ProgramState>(*pc);
  g_pc = pc.get();
  g_state = state.get();

  if (sw::StartUp(*state)) {
    if (!sharedSector.empty()) {
      // The shared sector is in memory as if L had loaded it.
      sw::SectorGrid grid;
      if (sw::ReadSectorFile(pc->disk, sharedSector, grid) == sw::kDiskOk) {
        sw::SetSector(*state, grid);
      } else {
        ShowPageMessage("The sector in the link could not be read.");
      }
    }
    sw::MainLoop(*state);
    pc->console.SetWindow(1, 1, sw::kTextColumns, sw::kTextRows);
    pc->console.ClearScreen();
  }
  host.Present(*pc);
  host.DrainPrinter(*pc);
  PageFinalSync();
  g_state = nullptr;
  g_pc = nullptr;
  PageEnded(0);
  return 0;
}

}  // namespace sw
