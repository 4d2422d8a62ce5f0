// The first parallel printer: a byte stream that passes every byte through unchanged, by default
// appended to the file LPT1.PRN in the current directory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sw {

class TextConsole;

// How long a write waits for a printer that takes no bytes before it fails.
inline constexpr std::chrono::milliseconds kPrinterPatience{2000};

class Printer {
 public:
  Printer();
  ~Printer();

  void SetOutputPath(std::string path);
  const std::string& OutputPath() const { return path_; }

  // Each write reports success; a failing printer writes nothing. The output file is opened
  // without waiting: a FIFO without a reader, a device that refuses writes or a missing folder
  // make the writes fail (and the next write tries to open it again). A write that the printer
  // takes no bytes of for kPrinterPatience fails too (what it took stays printed), and so do the
  // next ones at once while it takes none. The default LPT1.PRN is never opened through a
  // symbolic link; a path set here is used as named. The two parts of a write go out together,
  // as one write.
  bool Write(std::string_view bytes, std::string_view more = {});
  bool WriteByte(std::uint8_t byte);
  // The print-screen service: the 25 rows of the text screen, 80 characters and CR LF each.
  bool PrintScreen(const TextConsole& console);

  // Keeps what is printed in memory instead of sending it to the output file (batch runs);
  // TakeCaptured hands it over and empties the store.
  void CaptureInMemory(bool on) { capturing_ = on; }
  std::string TakeCaptured() { return std::exchange(captured_, {}); }
  // Turns every write into text at the end of `*text` instead, as it is made (as
  // AppendPrinterBytesAsText does), until it is set to nullptr: batch reports. The first `skip`
  // bytes written meanwhile are left out.
  void CaptureText(std::string* text, std::size_t skip = 0) {
    text_ = text;
    skip_ = skip;
  }
  // The same into `into` (replacing what it held), whose room the store keeps for what follows.
  void TakeCaptured(std::string& into) {
    into.swap(captured_);
    captured_.clear();
  }

  // Tests: make the printer fail from the next write on (or after `okWrites` more successes).
  void SetFailing(bool failing, int okWrites = 0);
  std::uint64_t BytesWritten() const { return bytesWritten_; }
  void Flush();

  // The first failure of the output file in this run ("" while there was none), for the
  // front-end to tell once: "cannot open LPT1.PRN (no such folder)".
  const std::string& FirstFailure() const { return firstFailure_; }

 private:
  bool Open();
  bool Fail(const std::string& what, int error);
  void CloseFile();
  std::string path_ = "LPT1.PRN";
  bool named_ = false;    // the path was set, not the default
  bool stalled_ = false;  // the last write failed for a printer that took no bytes
  int fd_ = -1;
  std::string firstFailure_;
  bool capturing_ = false;
  std::string* text_ = nullptr;
  std::size_t skip_ = 0;
  std::string captured_;
  bool failing_ = false;
  int okWritesLeft_ = -1;
  std::uint64_t bytesWritten_ = 0;
};

// Printer bytes as text at the end of `out`: plain characters and line feeds as they are, the
// upper half of the code page in UTF-8, carriage returns and the other control bytes left out.
void AppendPrinterBytesAsText(std::string_view bytes, std::string& out);

}  // namespace sw
