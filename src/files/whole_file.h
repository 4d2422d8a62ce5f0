// Files written whole or not at all. Every file the program and the batch commands write (saved
// sectors, descriptions, reports, pictures, screenshots) goes through WholeFileWriter: the bytes
// go to a new temporary file beside the target, created exclusively and never through a link,
// which is flushed, closed and only then renamed over the target (or, where nothing may be
// replaced, put at the name only while nothing stands there). A failure at any step removes the
// temporary file and leaves the target as it was; a kill leaves at most a temporary file, whose
// name no later run can take, which listings skip (IsTemporaryFileName) and which a later run
// may remove (RemoveAbandonedTemporaries): a writer holds a lock (flock) on its temporary file
// for as long as it lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sw {

// What becomes of a file that stands at the target's name: replaced by the new one, or kept (the
// new file then goes to the name only while nothing stands there, also at the moment of the
// commit, so that a file another process puts there meanwhile is never replaced).
enum class Existing : std::uint8_t { Replace, Keep };

class WholeFileWriter {
 public:
  WholeFileWriter() = default;
  ~WholeFileWriter();  // a file not committed is abandoned
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Starts writing the file `path`. Refused (false) when its folder is missing, when something
  // other than a regular file stands at the name (a folder, a device, a FIFO, a socket, a link),
  // when the existing file is read-only or not writable, or when the temporary file cannot be
  // made; with Existing::Keep, when anything stands at the name ("exists"). An existing file's
  // permission bits are given to the new one. With `sync` the data and the rename are forced to
  // the disk before Commit returns (worth it for a single file the user asked for; a batch of
  // thousands would be slowed down about 25 times).
  bool Begin(const std::string& path, bool sync = false, Existing existing = Existing::Replace);
  bool Write(std::string_view bytes);  // false once anything failed
  // Flushes, closes and renames the temporary file over the target (with Existing::Keep: moves it
  // to the name, which fails with "exists" when something has appeared there). On failure the
  // temporary file is removed and the target untouched.
  bool Commit();
  void Abandon();

  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }  // the errno value of the first failure (0: none)
  // What went wrong, in a few words: "no such folder", "not a regular file", "read-only",
  // "no space left on device", "lost to another writer" ...
  const std::string& Reason() const { return reason_; }
  const std::string& Path() const { return path_; }
  const std::string& TemporaryName() const { return temporary_; }  // in the target's folder

 private:
  bool Fail(int error, std::string reason);
  bool MakeTemporary();
  bool FlushBuffer();
  bool MoveIntoPlace();
  void RemoveTemporary();

  std::string path_;
  std::string name_;       // the target's name in its folder
  std::string temporary_;  // the temporary file's name in the same folder
  int directory_ = -1;     // the folder, opened
  int fd_ = -1;            // the temporary file
  int mode_ = -1;          // the permission bits of the file replaced; -1 for none
  bool sync_ = false;
  Existing existing_ = Existing::Replace;
  bool open_ = false;
  std::string buffer_;
  int error_ = 0;
  std::string reason_;
};

// Writes `bytes` to `path` through a WholeFileWriter. On failure `reason` says why.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason,
                    bool sync = false, Existing existing = Existing::Replace);

// Why a WholeFileWriter could not replace the file at `path` (or make it, when nothing stands
// there): Begin's reason ("a folder, not a regular file", "read-only", "no such folder" ...), ""
// when it could. For a command that checks all of its targets before it writes any of them.
std::string ReplaceProblem(const std::string& path);

// True for the names WholeFileWriter gives its temporary files. They begin with a dot and end in
// no extension that a listing looks for ("*.SEC", "*.DOC", "*.png").
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files in the folder whose writers are gone (killed before they were done:
// no process holds their lock), leaving those being written. Gives how many were removed.
int RemoveAbandonedTemporaries(const std::string& folder);

// A few words for an errno value, as the messages use them: "no such file or folder",
// "permission denied", "no space left on device".
std::string DescribeError(int error);

// The kind of file that stands at `path` when it is not a regular one, for messages: "a folder",
// "a FIFO", "a device", "a socket", "a symbolic link"; "" for a regular file or nothing.
std::string NonRegularKind(const std::string& path);

// True when the two paths name the same existing file (device and inode, links followed).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace sw
