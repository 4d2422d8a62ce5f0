#include "main/web_program.h"

#include <emscripten.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/web/web_host.h"
#include "files/whole_file.h"
#include "hosttools/png_file.h"
#include "model/players_sector.h"
#include "model/program_state.h"
#include "model/sector.h"
#include "model/security.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "shell/program.h"
#include "storage/sector_file_format.h"
#include "storage/sector_files.h"
#include "view3d/view_data.h"

namespace sw {

// What the page's buttons reach while the program runs: the machine, and the program's state
// from its start to its end. The page holds it by its address (StellwrightPage.attach), so that
// nothing of it is global.
struct WebSession {
  Pc& pc;
  ProgramState* state = nullptr;
  std::string sharedSector;  // the file of the sector that came in the page's link, if any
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
// The file the page's 3-D button reads.
constexpr const char* kSectorViewFile = "/tmp/SECTOR-VIEW.json";

// The page's arguments: "--clock WHEN", "--sector FILE", "--security LEVEL CODE" (a players'
// link: the program starts at that level with that code word), and the program's switches.
struct PageArgs {
  sw::PcSettings settings;
  std::string sharedSector;
  int securityLevel = 0;
  std::string codeWord;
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
    } else if (args[k] == "--security" && k + 2 < args.size()) {
      const std::string& level = args[++k];
      page.codeWord = args[++k];
      if (level.size() == 1 && level[0] >= '0' && level[0] - '0' <= sw::kHighestSecurityLevel) {
        page.securityLevel = level[0] - '0';
      }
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

// Whether the sector in memory is the one in the file.
bool SectorIsFile(const sw::ProgramState& state, const std::string& path) {
  sw::SectorGrid file;
  return sw::ReadSectorFile(state.pc.disk, path, file) == sw::kDiskOk &&
         file.cells == state.grid.cells;
}

// Whether closing the page now would lose a change: a sector is in memory, S may save it, and
// it is none of the sector files of the disk (nor SAMPLE, nor the one that came in the link).
bool LosesAChange(const sw::WebSession& session) {
  const sw::ProgramState* state = session.state;
  if (state == nullptr || state->systemCount == 0 ||
      sw::IsClosed(sw::Gate::Save, state->securityLevel)) {
    return false;
  }
  std::vector<std::string> files = session.pc.disk.FindFiles("*.SEC");
  files.push_back("SAMPLE.SEC");
  if (!session.sharedSector.empty()) files.push_back(session.sharedSector);
  for (const std::string& file : files) {
    if (SectorIsFile(*state, file)) return false;
  }
  return true;
}

}  // namespace

extern "C" {

// The Screenshot button: the screen as a headless screenshot or the window's F12 has it
// (640 x 400), written to /tmp/screen.png. 1 when written.
EMSCRIPTEN_KEEPALIVE int sw_web_screenshot(const sw::WebSession* session) {
  if (session == nullptr) return 0;
  return sw::WritePng(kScreenshotFile, sw::RenderScreenPalette(session->pc, true)) ? 1 : 0;
}

// The Share button: the sector in memory as a sector file, written to /tmp/SHARE.SEC, whole
// (players 0, the game master's link) or as the players are told it (players 1). 1 when written,
// 0 when there is no sector in memory (or the file could not be written).
EMSCRIPTEN_KEEPALIVE int sw_web_share(const sw::WebSession* session, int players) {
  if (session == nullptr || session->state == nullptr || session->state->systemCount == 0) {
    return 0;
  }
  const sw::SectorGrid& grid = session->state->grid;
  return sw::WriteSectorFile(session->pc.disk, players != 0 ? sw::PlayersSector(grid) : grid,
                             kShareFile) == sw::kDiskOk
             ? 1
             : 0;
}

// The 3-D button: the view's data of the sector in memory (docs/sector-view.md), written to
// /tmp/SECTOR-VIEW.json. At a level where the zoom refuses restricted systems they are left out,
// as the players' link leaves them out. 1 when written, 0 when there is no sector in memory (or
// the file could not be written).
EMSCRIPTEN_KEEPALIVE int sw_web_sector_view(const sw::WebSession* session) {
  if (session == nullptr || session->state == nullptr || session->state->systemCount == 0) {
    return 0;
  }
  const sw::ProgramState& state = *session->state;
  const bool hidden = sw::IsClosed(sw::Gate::RestrictedZoom, state.securityLevel);
  const sw::view3d::ViewData data =
      sw::view3d::SectorViewData(hidden ? sw::PlayersSector(state.grid) : state.grid,
                                 sw::view3d::kDefaultJumpLightYears, "the sector in memory");
  std::string reason;
  return sw::WriteWholeFile(kSectorViewFile, sw::view3d::ViewDataJson(data), reason) ? 1 : 0;
}

// The security level the program runs at (the players' link's level unless chosen otherwise);
// -1 before the program has started.
EMSCRIPTEN_KEEPALIVE int sw_web_security_level(const sw::WebSession* session) {
  return session == nullptr || session->state == nullptr ? -1 : session->state->securityLevel;
}

// 1 when the sector in memory is the one in the file at path (before another tab changes it).
EMSCRIPTEN_KEEPALIVE int sw_web_sector_is(const sw::WebSession* session, const char* path) {
  return session != nullptr && session->state != nullptr && session->state->systemCount > 0 &&
                 SectorIsFile(*session->state, path)
             ? 1
             : 0;
}

// 1 when closing the page would lose a change that S could save (the page then asks first).
EMSCRIPTEN_KEEPALIVE int sw_web_unsaved(const sw::WebSession* session) {
  return session != nullptr && LosesAChange(*session) ? 1 : 0;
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

  WebSession session{pc, nullptr, page.sharedSector};
  ProgramHooks hooks;
  hooks.started = [&](ProgramState& state) {
    session.state = &state;
    if (!page.sharedSector.empty()) PutSharedSector(state, page.sharedSector);
    if (page.securityLevel > 0) {
      state.securityLevel = page.securityLevel;
      state.codeWord = page.codeWord;
    }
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
