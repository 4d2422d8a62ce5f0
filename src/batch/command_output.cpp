/*
 * Carries a command's results to standard output or a file, and its progress to a terminal. A
 * report is constructed, written in parts and then finished; a file is committed only at Finish,
 * and a failed write is thrown as a Failure that ends the command.
 */
#include "batch/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "batch/command.h"
#include "hosttools/exit_codes.h"

namespace sw::batch {

// Shown only for std::cerr itself on a terminal; another stream gets nothing.
Progress::Progress(std::ostream& err, std::string command)
    : err_(err), command_(std::move(command)), shown_(&err == &std::cerr && isatty(2) != 0) {}

Progress::~Progress() {
  if (shown_ && drawn_) err_ << '\n';
}

void Progress::Show(int done, int total) {
  if (!shown_) return;
  err_ << '\r' << command_ << ": " << done << '/' << total << std::flush;
  drawn_ = true;
}

void Progress::EndLine() {
  if (shown_ && drawn_) err_ << '\n';
  drawn_ = false;
}

void CheckOutput(std::ostream& out) {
  if (out) {
    // Clearing errno keeps an older error out of the message; a stream that has already failed
    // skips this, so the errno of its write survives.
    errno = 0;
    out.flush();
    if (out) return;
  }
  const int error = errno;
  if (error == EPIPE) throw Failure{kExitError, ""};
  throw Failure{kExitError, "cannot write to standard output (" +
                                (error == 0 ? std::string("write error") : DescribeError(error)) +
                                ")"};
}

ReportDestination::ReportDestination(const std::string& path, std::ostream& out)
    : path_(path), out_(out) {
  if (ToStandardOutput()) return;
  if (!file_.Begin(path_, true)) Fail();
}

void ReportDestination::Write(std::string_view text) {
  if (ToStandardOutput()) {
    errno = 0;
    out_ << text;
    if (!out_) CheckOutput(out_);
  } else if (!file_.Write(text)) {
    Fail();
  }
}

void ReportDestination::Finish() {
  if (ToStandardOutput()) {
    CheckOutput(out_);
  } else if (!file_.Commit()) {
    Fail();
  }
}

void ReportDestination::Fail() {
  throw Failure{kExitError, "cannot write " + path_ + " (" + file_.Reason() + ")"};
}

}  // namespace sw::batch
