// Text files and directories of the emulated PC's current drive. Every failure comes back as a
// code (DOS-style numbers); nothing is thrown past the platform.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum DiskCode : int {
  kDiskOk = 0,
  kDiskFileNotFound = 2,
  kDiskPathNotFound = 3,
  kDiskTooManyFiles = 4,
  kDiskAccessDenied = 5,
  kDiskBadHandle = 6,
  kDiskReadFault = 100,   // read past the end, or an error while reading
  kDiskWriteFault = 101,  // disk full, or an error while writing
  kDiskNotOpen = 103,
};

// Operations that tests can make fail. Rename also stands for the rename that puts a written
// file in place when it is closed.
enum class DiskOperation { Open, Create, Read, Write, Close, Rename, Remove };

using FileId = int;

class Disk {
 public:
  Disk();
  ~Disk();

  // The directory that stands for the current drive (default: the process's working directory).
  void SetCurrentDirectory(std::string path) { currentDirectory_ = std::move(path); }
  const std::string& CurrentDirectory() const { return currentDirectory_; }
  // Folders searched, in order, for a file to read that is not in the current directory and whose
  // name has no directory part: the shipped help, tutorial, title and sample files. None until
  // set: the front-ends give the folders where the computer running the PC keeps them.
  void SetDataDirectories(std::vector<std::string> dirs) { dataDirectories_ = std::move(dirs); }

  // Opens an existing text file for reading. The name is relative to the current directory or
  // absolute; on a case-sensitive file system a file whose name differs only in case is found.
  int OpenRead(std::string_view name, FileId& id);
  // Starts writing a text file. Nothing is seen at the name until Close has succeeded: the file
  // then replaces an earlier one whole (keeping its permission bits); after any failure the
  // earlier file is left as it was. A read-only file, or anything other than a regular file at
  // the name, is refused (access denied).
  int Create(std::string_view name, FileId& id);

  // Reads one line: at most maxChars characters of it are kept, the rest of a longer line is
  // skipped. Lines end at CR LF; in a file that holds no CR LF at all they end at LF. A lone CR,
  // a lone LF (in a CR LF file) and code 26 are ordinary characters.
  int ReadLine(FileId id, std::string& line, std::size_t maxChars = 255);
  bool Eof(FileId id) const;  // true also for an unknown id
  int Write(FileId id, std::string_view bytes);
  int WriteLine(FileId id, std::string_view text);  // text then CR LF
  // Reading: ends it. Writing: puts the file in place, or reports the failure that happened on
  // the way (and then nothing is changed).
  int Close(FileId id);

  int Rename(std::string_view from, std::string_view to);  // replaces an existing target
  int Remove(std::string_view name);
  bool Exists(std::string_view name) const;
  // The path of the existing file that OpenRead would read ("" when none).
  std::string Locate(std::string_view name) const { return FindExisting(name); }
  // The cause of the latest failure, in a few words from the system ("no such folder", "a FIFO,
  // not a regular file", "no space left on device"); "" after a success.
  const std::string& LastFailure() const { return lastFailure_; }

  // Batch work that writes thousands of files into one folder: each folder is listed once, and
  // the listing is kept up to date with the files written, renamed and removed through this
  // disk, so that finding a name whatever its case does not list the folder again. Changes made
  // by other processes meanwhile are not seen (a file they create may get a twin that differs
  // in case).
  void KeepListings(bool on);

  // Ordinary files of the current directory (or the directory part of the pattern) whose names
  // match the DOS wildcard pattern ("*.SEC", "*.*", "A?.DOC"), case-insensitively, sorted.
  std::vector<std::string> FindFiles(std::string_view pattern) const;
  std::uint64_t FreeSpace() const;

  // Fault injection: the next `count`-th call of op (1 = the next one) fails with code;
  // further calls behave normally. Also a persistent "disk full" switch for writes.
  void FailNext(DiskOperation op, int code, int count = 1);
  void SetDiskFull(bool full) { diskFull_ = full; }
  void ClearFaults();

 private:
  struct OpenFile;
  bool TakeFault(DiskOperation op, int& code);
  int Failure(int code, std::string reason);
  std::string Resolve(std::string_view name) const;       // path for a new file
  std::string FindExisting(std::string_view name) const;  // "" when none
  // The file `name` in folder `dir`, its name compared without regard to case ("" when none).
  std::string FindInDirectory(const std::string& dir, const std::string& name) const;
  void NoteWritten(const std::string& path);
  void NoteRemoved(const std::string& path);
  // Adds (present) or takes out the path's name in its folder's kept listing.
  void NoteListed(const std::string& path, bool present);

  std::string currentDirectory_;
  std::vector<std::string> dataDirectories_;
  std::map<FileId, std::unique_ptr<OpenFile>> files_;
  FileId nextId_ = 1;
  struct Fault {
    int code;
    int countdown;
  };
  std::map<DiskOperation, Fault> faults_;
  bool diskFull_ = false;
  std::string lastFailure_;
  bool keepListings_ = false;
  // Per folder: the names of its entries, by their upper-case spelling.
  mutable std::map<std::string, std::multimap<std::string, std::string>> listings_;
};

// Matches a file name against a DOS wildcard pattern ('*' and '?'), ignoring case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace sw
