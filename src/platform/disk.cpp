#include "platform/disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace sw {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxOpenFiles = 15;  // as many as a DOS program usually gets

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

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The file `name` in directory `dir`, its name compared without regard to case ("" when none).
std::string FindInDirectory(const fs::path& dir, const std::string& name) {
  fs::path exact = dir / name;
  if (IsRegularFile(exact)) return exact.string();
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  if (ec) return "";
  std::vector<std::string> matches;
  for (const auto& entry : it) {
    std::string entryName = entry.path().filename().string();
    if (EqualsIgnoringCase(entryName, name) && IsRegularFile(entry.path())) {
      matches.push_back(entryName);
    }
  }
  if (matches.empty()) return "";
  std::sort(matches.begin(), matches.end());
  return (dir / matches.front()).string();
}

int CodeFromErrno(int error, int fallback) {
  switch (error) {
    case ENOENT:
      return kDiskPathNotFound;
    case ENOTDIR:
      return kDiskPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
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

struct Disk::OpenFile {
  bool writing = false;
  std::FILE* file = nullptr;  // writing
  bool failed = false;        // a write went wrong since the file was created
  std::string data;           // reading: the whole file
  std::size_t pos = 0;
  bool lfOnly = false;  // the file holds no CR LF: lines end at LF
  ~OpenFile() {
    if (file != nullptr) std::fclose(file);
  }
};

Disk::Disk() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  currentDirectory_ = ec ? std::string(".") : cwd.string();
}

Disk::~Disk() = default;

std::string Disk::Resolve(std::string_view name) const {
  fs::path path(Normalised(name));
  if (path.is_absolute() || currentDirectory_.empty()) return path.string();
  return (fs::path(currentDirectory_) / path).string();
}

std::string Disk::FindExisting(std::string_view name) const {
  std::string normal = Normalised(name);
  if (normal.empty()) return "";
  fs::path full(Resolve(normal));
  std::string found = FindInDirectory(full.parent_path(), full.filename().string());
  if (!found.empty()) return found;
  if (normal.find('/') != std::string::npos) return "";
  for (const std::string& dir : dataDirectories_) {
    found = FindInDirectory(fs::path(dir), normal);
    if (!found.empty()) return found;
  }
  return "";
}

bool Disk::TakeFault(DiskOperation op, int& code) {
  auto it = faults_.find(op);
  if (it == faults_.end()) return false;
  if (--it->second.countdown > 0) return false;
  code = it->second.code;
  faults_.erase(it);
  return true;
}

int Disk::OpenRead(std::string_view name, FileId& id) {
  id = 0;
  int code;
  if (TakeFault(DiskOperation::Open, code)) return code;
  if (files_.size() >= kMaxOpenFiles) return kDiskTooManyFiles;
  std::string path = FindExisting(name);
  if (path.empty()) {
    fs::path full(Resolve(name));
    bool dirExists = full.parent_path().empty() || IsDirectory(full.parent_path());
    return dirExists && !full.filename().empty() ? kDiskFileNotFound : kDiskPathNotFound;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return CodeFromErrno(errno, kDiskAccessDenied);
  auto file = std::make_unique<OpenFile>();
  char buffer[16384];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) file->data.append(buffer, n);
  bool readError = std::ferror(in) != 0;
  std::fclose(in);
  if (readError) return kDiskReadFault;
  file->lfOnly = file->data.find("\r\n") == std::string::npos;
  id = nextId_++;
  files_[id] = std::move(file);
  return kDiskOk;
}

int Disk::Create(std::string_view name, FileId& id) {
  id = 0;
  int code;
  if (TakeFault(DiskOperation::Create, code)) return code;
  if (files_.size() >= kMaxOpenFiles) return kDiskTooManyFiles;
  fs::path full(Resolve(name));
  if (full.filename().empty()) return kDiskPathNotFound;
  // An existing file whose name differs only in case is replaced rather than joined by a twin.
  std::string existing = FindInDirectory(full.parent_path(), full.filename().string());
  std::string path = existing.empty() ? full.string() : existing;
  errno = 0;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return CodeFromErrno(errno, kDiskAccessDenied);
  auto file = std::make_unique<OpenFile>();
  file->writing = true;
  file->file = out;
  id = nextId_++;
  files_[id] = std::move(file);
  return kDiskOk;
}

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
  if (TakeFault(DiskOperation::Write, code)) {
    file.failed = true;
    return code;
  }
  if (diskFull_) {
    file.failed = true;
    return kDiskWriteFault;
  }
  if (bytes.empty()) return kDiskOk;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.file) != bytes.size()) {
    file.failed = true;
    return kDiskWriteFault;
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
  std::unique_ptr<OpenFile> file = std::move(it->second);
  files_.erase(it);
  int result = kDiskOk;
  if (file->writing) {
    std::FILE* out = file->file;
    file->file = nullptr;
    bool flushed = std::fclose(out) == 0;
    if (!flushed || file->failed) result = kDiskWriteFault;
  }
  int code;
  if (TakeFault(DiskOperation::Close, code)) return code;
  return result;
}

int Disk::Rename(std::string_view from, std::string_view to) {
  int code;
  if (TakeFault(DiskOperation::Rename, code)) return code;
  fs::path source(Resolve(from));
  std::string existing = FindInDirectory(source.parent_path(), source.filename().string());
  if (existing.empty()) {
    return IsDirectory(source.parent_path()) || source.parent_path().empty() ? kDiskFileNotFound
                                                                             : kDiskPathNotFound;
  }
  fs::path target(Resolve(to));
  if (target.filename().empty()) return kDiskPathNotFound;
  std::string twin = FindInDirectory(target.parent_path(), target.filename().string());
  std::string targetPath = twin.empty() ? target.string() : twin;
  errno = 0;
  if (std::rename(existing.c_str(), targetPath.c_str()) != 0) {
    return CodeFromErrno(errno, kDiskAccessDenied);
  }
  return kDiskOk;
}

int Disk::Remove(std::string_view name) {
  int code;
  if (TakeFault(DiskOperation::Remove, code)) return code;
  fs::path full(Resolve(name));
  std::string existing = FindInDirectory(full.parent_path(), full.filename().string());
  if (existing.empty()) {
    return IsDirectory(full.parent_path()) || full.parent_path().empty() ? kDiskFileNotFound
                                                                         : kDiskPathNotFound;
  }
  errno = 0;
  if (std::remove(existing.c_str()) != 0) return CodeFromErrno(errno, kDiskAccessDenied);
  return kDiskOk;
}

bool Disk::Exists(std::string_view name) const {
  return !FindExisting(name).empty();
}

std::vector<std::string> Disk::FindFiles(std::string_view pattern) const {
  std::string normal = Normalised(pattern);
  std::size_t slash = normal.rfind('/');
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
    if (IsRegularFile(entry.path()) && MatchesWildcard(namePattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperCopy(a), ub = UpperCopy(b);
    return ua != ub ? ua < ub : a < b;
  });
  return names;
}

std::uint64_t Disk::FreeSpace() const {
  std::error_code ec;
  fs::space_info info = fs::space(currentDirectory_.empty() ? "." : currentDirectory_, ec);
  if (ec) return 0;
  return info.available;
}

void Disk::FailNext(DiskOperation op, int code, int count) {
  faults_[op] = Fault{code, count < 1 ? 1 : count};
}

void Disk::ClearFaults() {
  faults_.clear();
  diskFull_ = false;
}

namespace {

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
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace sw
