// The exit codes of the stellwright executable, the same for every front-end and batch command.
#pragma once

namespace sw {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;      // a failure: a file not read or written, no display
inline constexpr int kExitUsage = 2;      // bad usage: an unknown option, a malformed value
inline constexpr int kExitTimeLimit = 3;  // a headless run passed its time limit

}  // namespace sw
