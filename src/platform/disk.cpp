/*
 * Offers DOS-style file access by numeric id on top of the host's file system, matching names
 * without regard to case and reporting failures as kDisk codes, often with a reason in
 * lastFailure_. Names go through Resolve and FindInDirectory to settle which host file is meant. A
 * file opened for reading is held whole in memory, while one being written goes through a
 * WholeFileWriter and reaches its target only when Close commits it. Successful changes are noted
 * in the cached listings, and the operations ask TakeFault whether a failure set by FailNext is
 * due before they do their work.
 */
#include "platform/disk.h"

#include <sys/stat.h>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/whole_file.h"

namespace sw {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxOpenFiles = 15;  // as many as a DOS program usually gets

// Folds ASCII letters only and ignores the locale, so accented letters in a name must match
// exactly.
char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

std::string UpperCopy(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = Upper(ch);
  return out;
}

// DOS names may use the backslash as separator.
std::string Normalised(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// The error_code overload turns a failed query into false instead of an exception, so an
// unreadable path counts as no regular file.
bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// An empty result stands for a kind not listed here, a regular file among them; OpenRead relies on
// that when it passes the mode of a link's target.
std::string NonRegularKindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "";
}

// lstat does not follow links, so a symbolic link that leads nowhere still counts as an entry that
// occupies the name.
bool ExistsAsEntry(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Maps a host error to a DOS-like code. The fallback lets each caller say what an unlisted error
// means for it, such as a write fault while writing and access denied while opening.
int CodeFromErrno(int error, int fallback) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kDiskPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ELOOP:
    case EINVAL:
    case ENXIO:
      return kDiskAccessDenied;
    case EMFILE:
    case ENFILE:
      return kDiskTooManyFiles;
    case ENOSPC:
    case EDQUOT:
      return kDiskWriteFault;
    default:
      return fallback;
  }
}

}  // namespace

// State of one open id, used in one of two ways: with writing set, only writer and failed matter;
// otherwise data, pos and lfOnly describe the text being read. It is defined here, so code outside
// this source cannot depend on its layout.
struct Disk::OpenFile {
  bool writing = false;
  WholeFileWriter writer;  // writing
  bool failed = false;     // a write went wrong since the file was created
  std::string data;        // reading: the whole file
  std::size_t pos = 0;
  bool lfOnly = false;  // the file holds no CR LF: lines end at LF
};

Disk::Disk() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  currentDirectory_ = ec ? std::string(".") : cwd.string();
}

// Defined here, where OpenFile is complete, because the table of open files owns its entries
// through unique_ptr and must be able to delete them.
Disk::~Disk() = default;

// An absolute name is kept and a relative one is joined to currentDirectory_. Nothing is looked up
// on disk, so the result need not exist.
std::string Disk::Resolve(std::string_view name) const {
  fs::path path(Normalised(name));
  if (path.is_absolute() || currentDirectory_.empty()) return path.string();
  return (fs::path(currentDirectory_) / path).string();
}

// Finds a regular file in one directory and returns its path, or an empty string. The exact
// spelling wins; only when it fails are the names compared without case. A temporary file can be
// found by its exact name alone.
std::string Disk::FindInDirectory(const std::string& dir, const std::string& name) const {
  if (name.empty()) return "";
  std::string exact = Join(dir, name);
  if (IsRegularFile(exact)) return exact;
  if (IsTemporaryFileName(name)) return "";
  const std::string key = UpperCopy(name);
  std::vector<std::string> matches;
  // With keepListings_ on, a directory is read once and its names are kept under their upper-case
  // form, so later searches need no new scan. The map is a multimap because a case-sensitive host
  // may hold both "Data" and "DATA".
  if (keepListings_) {
    auto listing = listings_.find(dir);
    if (listing == listings_.end()) {
      std::multimap<std::string, std::string> names;
      std::error_code ec;
      fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
      if (ec) return "";
      for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        if (!IsTemporaryFileName(entryName)) names.emplace(UpperCopy(entryName), entryName);
      }
      listing = listings_.emplace(dir, std::move(names)).first;
    }
    auto [from, to] = listing->second.equal_range(key);
    for (auto it = from; it != to; ++it) {
      // The listing also holds folders and may be out of date, so each candidate is checked on
      // disk again.
      if (IsRegularFile(Join(dir, it->second))) matches.push_back(it->second);
    }
  } else {
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (ec) return "";
    for (const auto& entry : it) {
      std::string entryName = entry.path().filename().string();
      if (EqualsIgnoringCase(entryName, name) && !IsTemporaryFileName(entryName) &&
          IsRegularFile(entry.path())) {
        matches.push_back(entryName);
      }
    }
  }
  if (matches.empty()) return "";
  // Directory order is not fixed, so sorting makes the choice among twins repeatable: "DATA" comes
  // before "Data" in byte order.
  std::sort(matches.begin(), matches.end());
  return Join(dir, matches.front());
}

void Disk::KeepListings(bool on) {
  keepListings_ = on;
  // Switching in either direction drops the listings, so calling this with true again also forces
  // fresh directory reads.
  listings_.clear();
}

// Keeps a cached listing in step with a change made through this class. A directory not yet listed
// needs nothing, since its first search reads the disk anyway.
void Disk::NoteListed(const std::string& path, bool present) {
  if (!keepListings_) return;
  const fs::path full(path);
  auto listing = listings_.find(full.parent_path().string());
  if (listing == listings_.end()) return;
  const std::string name = full.filename().string();
  const std::string key = UpperCopy(name);
  auto [from, to] = listing->second.equal_range(key);
  // Looks for the exact spelling among names that differ only in case, so that a rewrite adds no
  // duplicate and a removal leaves the twins alone.
  const auto it =
      std::find_if(from, to, [&name](const auto& entry) { return entry.second == name; });
  if (present && it == to) listing->second.emplace(key, name);
  if (!present && it != to) listing->second.erase(it);
}

void Disk::NoteWritten(const std::string& path) {
  NoteListed(path, true);
}

void Disk::NoteRemoved(const std::string& path) {
  NoteListed(path, false);
}

// Stores the reason and hands the code back, so a caller can do both in its return statement.
int Disk::Failure(int code, std::string reason) {
  lastFailure_ = std::move(reason);
  return code;
}

std::string Disk::FindExisting(std::string_view name) const {
  std::string normal = Normalised(name);
  if (normal.empty()) return "";
  fs::path full(Resolve(normal));
  std::string found = FindInDirectory(full.parent_path().string(), full.filename().string());
  if (!found.empty()) return found;
  // Only a bare name goes on to the data directories, which are tried in their stored order after
  // the current directory; a name with a folder in it means that folder alone.
  if (normal.find('/') != std::string::npos) return "";
  for (const std::string& dir : dataDirectories_) {
    found = FindInDirectory(dir, normal);
    if (!found.empty()) return found;
  }
  return "";
}

// Counts down on each call for the operation and fires once: a count of 3 lets two calls pass and
// fails the third, then the entry is gone. The code is written only when the result is true.
bool Disk::TakeFault(DiskOperation op, int& code) {
  auto it = faults_.find(op);
  if (it == faults_.end()) return false;
  if (--it->second.countdown > 0) return false;
  code = it->second.code;
  faults_.erase(it);
  return true;
}

// Reads the whole file and closes the host's handle before returning, so later changes on disk do
// not affect the lines read from this id. On failure id stays 0.
int Disk::OpenRead(std::string_view name, FileId& id) {
  id = 0;
  lastFailure_.clear();
  int code;
  if (TakeFault(DiskOperation::Open, code)) return code;
  if (files_.size() >= kMaxOpenFiles) return Failure(kDiskTooManyFiles, "too many open files");
  std::string path = FindExisting(name);
  // The name led to no regular file, so the rest of this block only works out which failure to
  // report: a missing folder, a missing file, or something there that cannot be read as a file.
  if (path.empty()) {
    fs::path full(Resolve(name));
    bool dirExists = full.parent_path().empty() || IsDirectory(full.parent_path());
    if (dirExists && !full.filename().empty()) {
      std::string kind = NonRegularKind(full.string());
      struct stat target {};
      // stat follows the link while NonRegularKind reports the link itself, so this second query
      // tells a broken link from one that leads to a folder or a device.
      if (kind == "a symbolic link" && stat(full.c_str(), &target) != 0) {
        // A link to nothing, or a loop of links.
        return Failure(errno == ENOENT ? kDiskFileNotFound : kDiskAccessDenied,
                       "a symbolic link: " + DescribeError(errno));
      }
      if (kind == "a symbolic link") kind = NonRegularKindOf(target.st_mode);
      if (!kind.empty()) return Failure(kDiskAccessDenied, kind + ", not a regular file");
      return Failure(kDiskFileNotFound, "no such file");
    }
    return Failure(kDiskPathNotFound, "no such folder");
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    const int error = errno;
    return Failure(CodeFromErrno(error, kDiskAccessDenied), DescribeError(error));
  }
  auto file = std::make_unique<OpenFile>();
  char buffer[16384];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) file->data.append(buffer, n);
  bool readError = std::ferror(in) != 0;
  // Saved before fclose, which may change errno.
  const int error = errno;
  std::fclose(in);
  if (readError) return Failure(kDiskReadFault, DescribeError(error));
  // A single CR LF anywhere makes CR LF the only line end, and a lone LF then stays inside its
  // line: "A\r\nB\nC" reads as "A" and "B\nC".
  file->lfOnly = file->data.find("\r\n") == std::string::npos;
  id = nextId_++;
  files_[id] = std::move(file);
  return kDiskOk;
}

int Disk::Create(std::string_view name, FileId& id) {
  id = 0;
  lastFailure_.clear();
  int code;
  if (TakeFault(DiskOperation::Create, code)) return code;
  if (files_.size() >= kMaxOpenFiles) return Failure(kDiskTooManyFiles, "too many open files");
  fs::path full(Resolve(name));
  if (full.filename().empty()) return Failure(kDiskPathNotFound, "no file name");
  // The exact name when anything stands there; else an existing file whose name differs only
  // in case is replaced rather than joined by a twin.
  std::string path = full.string();
  // Anything standing under the exact name, even a link or a folder, stops the search for a twin,
  // and the writer then decides whether it can be used.
  if (!ExistsAsEntry(path)) {
    std::string existing = FindInDirectory(full.parent_path().string(), full.filename().string());
    if (!existing.empty()) path = existing;
  }
  auto file = std::make_unique<OpenFile>();
  file->writing = true;
  if (!file->writer.Begin(path)) {
    return Failure(CodeFromErrno(file->writer.Error(), kDiskAccessDenied), file->writer.Reason());
  }
  id = nextId_++;
  files_[id] = std::move(file);
  return kDiskOk;
}

// Returns the next line without its terminator. Text beyond maxChars is skipped, not kept for the
// next call: with a limit of 3, "ABCDE" and its CR LF give "ABC" and move pos on by 7. A last line
// without a terminator is still returned, and reading past the end is a read fault.
int Disk::ReadLine(FileId id, std::string& line, std::size_t maxChars) {
  line.clear();
  auto it = files_.find(id);
  if (it == files_.end()) return kDiskNotOpen;
  OpenFile& file = *it->second;
  if (file.writing) return kDiskAccessDenied;
  int code;
  if (TakeFault(DiskOperation::Read, code)) return code;
  if (file.pos >= file.data.size()) return kDiskReadFault;
  std::string_view rest = std::string_view(file.data).substr(file.pos);
  std::size_t end = rest.find(file.lfOnly ? "\n" : "\r\n");
  std::size_t length = end == std::string_view::npos ? rest.size() : end;
  std::size_t terminator = end == std::string_view::npos ? 0 : (file.lfOnly ? 1 : 2);
  line.assign(rest.substr(0, std::min(length, maxChars)));
  file.pos += length + terminator;
  return kDiskOk;
}

bool Disk::Eof(FileId id) const {
  auto it = files_.find(id);
  // An unknown id and a file being written both count as at the end, so a loop that reads until
  // Eof stops for them.
  if (it == files_.end()) return true;
  const OpenFile& file = *it->second;
  return file.writing || file.pos >= file.data.size();
}

int Disk::Write(FileId id, std::string_view bytes) {
  auto it = files_.find(id);
  if (it == files_.end()) return kDiskNotOpen;
  OpenFile& file = *it->second;
  if (!file.writing) return kDiskAccessDenied;
  int code;
  // failed is never cleared, so one bad write makes Close refuse the commit even if later writes
  // succeed.
  if (TakeFault(DiskOperation::Write, code)) {
    file.failed = true;
    return code;
  }
  if (diskFull_) {
    file.failed = true;
    return kDiskWriteFault;
  }
  // Comes after the fault checks, so even an empty write can meet a set fault or a full disk.
  if (bytes.empty()) return kDiskOk;
  if (!file.writer.Write(bytes)) {
    file.failed = true;
    return Failure(CodeFromErrno(file.writer.Error(), kDiskWriteFault), file.writer.Reason());
  }
  return kDiskOk;
}

int Disk::WriteLine(FileId id, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return Write(id, line);
}

int Disk::Close(FileId id) {
  auto it = files_.find(id);
  if (it == files_.end()) return kDiskNotOpen;
  // The entry leaves the table before anything can fail, so the id is spent whatever Close
  // returns, and the local owner frees the file on every path.
  std::unique_ptr<OpenFile> file = std::move(it->second);
  files_.erase(it);
  int code;
  if (!file->writing) {
    if (TakeFault(DiskOperation::Close, code)) return code;
    return kDiskOk;
  }
  // Nothing reaches the target unless every step succeeded.
  if (TakeFault(DiskOperation::Close, code)) return code;
  if (file->failed) return kDiskWriteFault;
  if (TakeFault(DiskOperation::Rename, code)) return code;
  if (!file->writer.Commit()) {
    const int error = file->writer.Error();
    return Failure(CodeFromErrno(error, error == ENOENT ? kDiskAccessDenied : kDiskWriteFault),
                   file->writer.Reason());
  }
  // Noted only now, because the new name need not exist in the directory before the commit.
  NoteWritten(file->writer.Path());
  return kDiskOk;
}

int Disk::Rename(std::string_view from, std::string_view to) {
  lastFailure_.clear();
  int code;
  if (TakeFault(DiskOperation::Rename, code)) return code;
  fs::path source(Resolve(from));
  // Looks only in the named directory, unlike OpenRead, so a bare name never renames a file in one
  // of the data directories unless that is also the current one.
  std::string existing = FindInDirectory(source.parent_path().string(), source.filename().string());
  if (existing.empty()) {
    return IsDirectory(source.parent_path()) || source.parent_path().empty()
               ? Failure(kDiskFileNotFound, "no such file")
               : Failure(kDiskPathNotFound, "no such folder");
  }
  fs::path target(Resolve(to));
  if (target.filename().empty()) return Failure(kDiskPathNotFound, "no file name");
  std::string targetPath = target.string();
  // As in Create, an existing file whose name differs only in case becomes the target, and a
  // regular file there is replaced by the rename.
  if (!ExistsAsEntry(targetPath)) {
    std::string twin = FindInDirectory(target.parent_path().string(), target.filename().string());
    if (!twin.empty()) targetPath = twin;
  }
  const std::string kind = NonRegularKind(targetPath);
  if (!kind.empty()) return Failure(kDiskAccessDenied, kind + ", not a regular file");
  errno = 0;
  if (std::rename(existing.c_str(), targetPath.c_str()) != 0) {
    const int error = errno;
    return Failure(CodeFromErrno(error, kDiskAccessDenied), DescribeError(error));
  }
  // Removal is noted first: if both names lead to the same path, the second call puts the entry
  // back.
  NoteRemoved(existing);
  NoteWritten(targetPath);
  return kDiskOk;
}

int Disk::Remove(std::string_view name) {
  lastFailure_.clear();
  int code;
  if (TakeFault(DiskOperation::Remove, code)) return code;
  fs::path full(Resolve(name));
  // Searches only the named directory, so a bare name that exists just in a data directory is
  // reported as missing instead of being deleted there.
  std::string existing = FindInDirectory(full.parent_path().string(), full.filename().string());
  if (existing.empty()) {
    return IsDirectory(full.parent_path()) || full.parent_path().empty()
               ? Failure(kDiskFileNotFound, "no such file")
               : Failure(kDiskPathNotFound, "no such folder");
  }
  errno = 0;
  if (std::remove(existing.c_str()) != 0) {
    const int error = errno;
    return Failure(CodeFromErrno(error, kDiskAccessDenied), DescribeError(error));
  }
  NoteRemoved(existing);
  return kDiskOk;
}

bool Disk::Exists(std::string_view name) const {
  return !FindExisting(name).empty();
}

std::vector<std::string> Disk::FindFiles(std::string_view pattern) const {
  std::string normal = Normalised(pattern);
  std::size_t slash = normal.rfind('/');
  // The slash stays with the folder part, so "/X*" searches the root and not the current
  // directory. Wildcards work in the last part of the pattern only.
  std::string dirPart = slash == std::string::npos ? "" : normal.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? normal : normal.substr(slash + 1);
  fs::path dir(dirPart.empty() ? currentDirectory_ : Resolve(dirPart));
  if (dir.empty()) dir = ".";
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return names;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (!IsTemporaryFileName(name) && IsRegularFile(entry.path()) &&
        MatchesWildcard(namePattern, name)) {
      names.push_back(name);
    }
  }
  // Orders names without regard to case and falls back to byte order for twins, so the result does
  // not depend on the order of the directory.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperCopy(a), ub = UpperCopy(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::uint64_t Disk::FreeSpace() const {
  std::error_code ec;
  fs::space_info info = fs::space(currentDirectory_.empty() ? "." : currentDirectory_, ec);
  // A failed query counts as no free space.
  if (ec) return 0;
  return info.available;
}

void Disk::FailNext(DiskOperation op, int code, int count) {
  // Replaces a fault still pending for the same operation; a count below 1 is taken as 1, so the
  // very next call fails.
  faults_[op] = Fault{code, count < 1 ? 1 : count};
}

void Disk::ClearFaults() {
  faults_.clear();
  diskFull_ = false;
}

namespace {

// On a mismatch the last '*' takes one more character and matching resumes just behind it. For
// "A*B" and "AXBB" the star first takes "X", then "XB" once the pattern runs out before the name
// does, and the final B matches. Only the last star needs to be remembered, as an earlier one has
// already matched the shortest text it can.
bool Glob(std::string_view pattern, std::string_view name) {
  // Iterative matching with backtracking to the last '*'.
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // As in DOS, "NAME.*" also matches a name without an extension ("*.*" matches every file).
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    // "README.*" fails against "README" because the dot has nothing to match; with the last two
    // characters cut off, the pattern fits.
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace sw
