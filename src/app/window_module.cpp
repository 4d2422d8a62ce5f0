#include "app/window_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#ifndef STELLWRIGHT_VERSION
#define STELLWRIGHT_VERSION "1.22"
#endif
#ifndef STELLWRIGHT_INSTALL_LIBDIR
#define STELLWRIGHT_INSTALL_LIBDIR "lib"
#endif

namespace sw {

std::vector<std::string> WindowModuleCandidates() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path bin = exe.parent_path();
  // An absolute LIBDIR replaces the folder in front of it.
  const fs::path installed =
      (bin.parent_path() / STELLWRIGHT_INSTALL_LIBDIR / "stellwright" / kWindowModuleName)
          .lexically_normal();
  return {(bin / kWindowModuleName).string(), installed.string()};
}

WindowModuleEntry LoadWindowModule(std::string& failure) {
  namespace fs = std::filesystem;
  const std::vector<std::string> candidates = WindowModuleCandidates();
  std::string path;
  std::error_code ec;
  for (const std::string& candidate : candidates) {
    if (fs::exists(candidate, ec)) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    failure = std::string("the window front-end ") + kWindowModuleName + " is not installed";
    if (!candidates.empty()) {
      failure += " (looked for " + candidates.front();
      for (std::size_t i = 1; i < candidates.size(); ++i) failure += " and " + candidates[i];
      failure += ")";
    }
    return nullptr;
  }
  // RTLD_NOW: a module that does not fit this executable fails here, not in the middle of a run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    failure = "cannot load the window front-end: " + std::string(error ? error : path.c_str());
    return nullptr;
  }
  using VersionFunction = const char* (*)();
  auto version = reinterpret_cast<VersionFunction>(dlsym(module, "stellwright_window_version"));
  auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, "stellwright_window_main"));
  if (version == nullptr || entry == nullptr) {
    failure = "the window front-end " + path + " is not a Stellwright window module";
    dlclose(module);
    return nullptr;
  }
  if (std::strcmp(version(), STELLWRIGHT_VERSION) != 0) {
    failure = "the window front-end " + path + " belongs to Stellwright " + version() +
              ", not to this Stellwright " STELLWRIGHT_VERSION;
    dlclose(module);
    return nullptr;
  }
  // The module stays loaded: SDL keeps threads and handlers of its own until the process ends.
  return entry;
}

}  // namespace sw
