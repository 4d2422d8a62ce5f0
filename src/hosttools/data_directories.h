// Where the shipped data files (help, tutorial, title, the sample sector) are looked for.
#pragma once

#include <string>
#include <vector>

namespace sw {

// Folders searched for the shipped data files: next to the installed executable
// (../share/stellwright), the installation's data folder, the source tree's data/.
std::vector<std::string> DefaultDataDirectories();

}  // namespace sw
