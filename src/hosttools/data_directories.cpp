/*
 * Builds the ordered list of existing folders to search for data files, each listed once.
 */
#include "hosttools/data_directories.h"

#include <algorithm>
#include <filesystem>

namespace sw {

std::vector<std::string> DefaultDataDirectories() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Two parents up: /opt/bin/stellwright gives /opt/share/stellwright.
  if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share" / "stellwright");
#ifdef STELLWRIGHT_INSTALL_DATA_DIR
  candidates.emplace_back(STELLWRIGHT_INSTALL_DATA_DIR);
#endif
#ifdef STELLWRIGHT_SOURCE_DATA_DIR
  candidates.emplace_back(STELLWRIGHT_SOURCE_DATA_DIR);
#endif
  std::vector<std::string> dirs;
  for (const fs::path& candidate : candidates) {
    // With ec passed, a missing folder yields false instead of throwing.
    if (!fs::is_directory(candidate, ec)) continue;
    // Canonical paths make two spellings of one folder compare equal; the earlier position wins.
    const std::string dir = fs::weakly_canonical(candidate, ec).string();
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  return dirs;
}

}  // namespace sw
