// Where the batch commands' results go: standard output, which must take everything, or a file
// that is replaced only once it is complete; and their progress on a terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "files/whole_file.h"

namespace sw::batch {

// Progress on the error stream, when it is a terminal: "\rcommand: done/total".
class Progress {
 public:
  Progress(std::ostream& err, std::string command);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void Show(int done, int total);
  // Ends the line of progress drawn so far, so that a message that follows has a line of its own.
  void EndLine();

 private:
  std::ostream& err_;
  std::string command_;
  bool shown_;
  bool drawn_ = false;
};

// Standard output (or the stream given for it) must have taken everything: else a Failure with
// the cause. A reader that went away (a closed pipe) ends the command quietly, as `head` users
// expect. The stream's writes since errno was last cleared are checked, and then its flush.
void CheckOutput(std::ostream& out);

// Where a report goes: standard output (for "" or "-"), or a file that is complete only once
// every part is in (written beside it first, then renamed over it, so that a failure leaves an
// earlier file as it was).
class ReportDestination {
 public:
  ReportDestination(const std::string& path, std::ostream& out);
  void Write(std::string_view text);
  void Finish();

 private:
  bool ToStandardOutput() const { return path_.empty() || path_ == "-"; }
  [[noreturn]] void Fail();

  std::string path_;
  std::ostream& out_;
  WholeFileWriter file_;
};

}  // namespace sw::batch
