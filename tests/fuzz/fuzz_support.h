// What every fuzz target shares: a private temporary folder that stands for the emulated PC's
// disk, and a host that types a fixed key sequence and then ends the operation it is in.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "scripted_host.h"

namespace sw::fuzz {

// One folder per process (libFuzzer's workers are processes), made on first use and removed at
// exit.
inline const std::string& TempDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "sw_fuzz_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    std::string path = made;
    static struct Remover {
      std::string path;
      ~Remover() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } remover{path};
    return path;
  }();
  return dir;
}

// Empties the folder, then writes the given files into it.
inline void ResetDisk(const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(TempDir(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  for (const auto& [name, bytes] : files) {
    std::FILE* out = std::fopen((TempDir() + "/" + name).c_str(), "wb");
    if (out == nullptr) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
}

// Types the keys of the current sequence, one keystroke per wait, and ends the operation with
// ProgramEnd when they are used up. Polls and pauses are bounded too, so that an animation or a
// loop that only checks for keys cannot run on for ever; no screen is kept.
class FuzzHost : public test::ScriptedHost {
 public:
  FuzzHost() {
    pollLimit = 5000;
    pauseLimitMs = 120'000;
    keepScreens = false;
  }
};

// A PC whose disk is the temporary folder (and nothing else: no shipped data files), whose
// printer keeps what is printed in memory (a file written and flushed byte by byte would cost
// most of a run) and whose clock is virtual.
inline void SetUpPc(Pc& pc) {
  pc.disk.SetCurrentDirectory(TempDir());
  pc.disk.SetDataDirectories({});
  pc.printer.SetOutputPath(TempDir() + "/LPT1.PRN");
  pc.printer.CaptureInMemory(true);
  pc.clock.UseVirtual(DateTime{});
}

// Runs one operation with its own key sequence; the end of the keys ends the operation.
template <typename Operation>
void RunWithKeys(FuzzHost& host, std::vector<std::string> keys, Operation&& operation) {
  host.Restart(std::move(keys));
  try {
    operation();
  } catch (const ProgramEnd&) {
  }
}

}  // namespace sw::fuzz
