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

// Operations that tests can make fail.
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
  // name has no directory part: the shipped help, tutorial, title and sample files.
  void SetDataDirectories(std::vector<std::string> dirs) { dataDirectories_ = std::move(dirs); }

  // Opens an existing text file for reading. The name is relative to the current directory or
  // absolute; on a case-sensitive file system a file whose name differs only in case is found.
  int OpenRead(std::string_view name, FileId& id);
  // Creates (or truncates) a text file for writing.
  int Create(std::string_view name, FileId& id);

  // Reads one line: at most maxChars characters of it are kept, the rest of a longer line is
  // skipped. Lines end at CR LF; in a file that holds no CR LF at all they end at LF. A lone CR,
  // a lone LF (in a CR LF file) and code 26 are ordinary characters.
  int ReadLine(FileId id, std::string& line, std::size_t maxChars = 255);
  bool Eof(FileId id) const;  // true also for an unknown id
  int Write(FileId id, std::string_view bytes);
  int WriteLine(FileId id, std::string_view text);  // text then CR LF
  int Close(FileId id);  // flushes; reports a write failure that happened on the way

  int Rename(std::string_view from, std::string_view to);  // replaces an existing target
  int Remove(std::string_view name);
  bool Exists(std::string_view name) const;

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
  std::string Resolve(std::string_view name) const;       // path for a new file
  std::string FindExisting(std::string_view name) const;  // "" when none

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
};

// Matches a file name against a DOS wildcard pattern ('*' and '?'), ignoring case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace sw
