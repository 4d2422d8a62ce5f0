#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace sw {

namespace {

constexpr std::string_view kTemporaryPrefix = ".swtmp-";
constexpr std::size_t kRandomDigits = 16;
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kNameAttempts = 32;

// 64 bits that no other process and no later run of this one will draw again.
std::uint64_t UniqueBits() {
  std::uint64_t bits = 0;
  if (getentropy(&bits, sizeof bits) != 0) {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    bits = static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15ull ^
           (static_cast<std::uint64_t>(getpid()) << 32) ^ ++counter;
  }
  return bits;
}

std::string TemporaryNameFor() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t bits = UniqueBits();
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomDigits; ++i) {
    name += kHex[bits & 15];
    bits >>= 4;
  }
  return name;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return S_ISREG(mode) ? "" : "not a regular file";
}

bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Whether the open file fd is the one at the name in the folder (not a link to it).
bool IsFileAt(int directory, const std::string& name, int fd) {
  struct stat atName {
  }, open{};
  return fstatat(directory, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstat(fd, &open) == 0 && atName.st_dev == open.st_dev && atName.st_ino == open.st_ino;
}

// The writer's lock on its new temporary file, which tells a cleaner that the file is being
// written. A cleaner that found the file free and removed it has done so before it let go, so
// a file still at its name once held is the writer's own. Where the file system has no locks
// (none can be held by anyone), the file is taken as it is.
bool HoldTemporary(int directory, const std::string& name, int fd) {
  int held;
  do {
    held = flock(fd, LOCK_EX);
  } while (held != 0 && errno == EINTR);
  return held != 0 || IsFileAt(directory, name, fd);
}

// The folder of the path ("." for a bare name), and the name in it.
std::string FolderOf(const std::string& path, std::string& name) {
  const std::size_t slash = path.rfind('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// What stands at the name: nothing, or (unless it is kept) a regular file that may be replaced,
// whose permission bits the new file gets.
struct TargetCheck {
  int error = 0;  // 0: the file may be written
  std::string reason;
  int mode = -1;  // the permission bits of the file replaced; -1 for none
};
TargetCheck CheckTarget(int directory, const std::string& name, Existing existing) {
  struct stat st {};
  if (fstatat(directory, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return {errno, DescribeError(errno)};
  }
  const std::string kind = KindOf(st.st_mode);
  if (existing == Existing::Keep && kind.empty()) return {EEXIST, "exists"};
  if (!kind.empty()) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : (S_ISLNK(st.st_mode) ? ELOOP : EINVAL);
    return {error, kind == "not a regular file" ? kind : kind + ", not a regular file"};
  }
  // As the PC's disk did: a read-only file is not replaced (also not by the superuser).
  if ((st.st_mode & 0222) == 0) return {EACCES, "read-only"};
  if (faccessat(directory, name.c_str(), W_OK, AT_EACCESS) != 0) {
    return {errno, DescribeError(errno)};
  }
  return {0, "", static_cast<int>(st.st_mode & 07777)};
}

}  // namespace

std::string DescribeError(int error) {
  switch (error) {
    case 0:
      return "no error";
    case ENOENT:
      return "no such file or folder";
    case ENOTDIR:
      return "a part of the path is not a folder";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only file system";
    case ENOSPC:
    case EDQUOT:
      return "no space left on device";
    case ELOOP:
      return "too many levels of symbolic links";
    case EMLINK:
      return "too many links";
    case ENAMETOOLONG:
      return "name too long";
    case EISDIR:
      return "a folder";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case EIO:
      return "input/output error";
    case ENXIO:
      return "no reader or device at the other end";
    case EPIPE:
      return "the reader went away";
    case EAGAIN:
      return "not ready";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] + 32);
      return text;
    }
  }
}

bool IsTemporaryFileName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kRandomDigits) return false;
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return false;
  for (const char c : name.substr(kTemporaryPrefix.size())) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NonRegularKind(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "";
  return KindOf(st.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

WholeFileWriter::~WholeFileWriter() {
  Abandon();
}

bool WholeFileWriter::Fail(int error, std::string reason) {
  if (error_ == 0) {
    error_ = error == 0 ? EIO : error;
    reason_ = std::move(reason);
  }
  return false;
}

void WholeFileWriter::RemoveTemporary() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty() && directory_ >= 0) unlinkat(directory_, temporary_.c_str(), 0);
  temporary_.clear();
}

void WholeFileWriter::Abandon() {
  RemoveTemporary();
  if (directory_ >= 0) {
    ::close(directory_);
    directory_ = -1;
  }
  buffer_.clear();
  open_ = false;
}

bool WholeFileWriter::Begin(const std::string& path, bool sync, Existing existing) {
  Abandon();
  path_ = path;
  sync_ = sync;
  existing_ = existing;
  error_ = 0;
  reason_.clear();
  const std::string folder = FolderOf(path, name_);
  if (name_.empty() || name_ == "." || name_ == "..") return Fail(EISDIR, "a folder");

  directory_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_ < 0) {
    const int error = errno;
    return Fail(error, error == ENOENT ? "no such folder" : DescribeError(error));
  }
  const TargetCheck target = CheckTarget(directory_, name_, existing);
  mode_ = target.mode;
  if ((target.error != 0 && !Fail(target.error, target.reason)) || !MakeTemporary()) {
    Abandon();
    return false;
  }
  open_ = true;
  return true;
}

// A new temporary file beside the target, held (locked) by this writer.
bool WholeFileWriter::MakeTemporary() {
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    const std::string candidate = TemporaryNameFor();
    fd_ = openat(directory_, candidate.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      if (errno != EEXIST) return Fail(errno, DescribeError(errno));
    } else if (HoldTemporary(directory_, candidate, fd_)) {
      temporary_ = candidate;
    } else {
      ::close(fd_);  // removed by a cleaner before it was held: another name
      fd_ = -1;
    }
  }
  if (fd_ < 0) return Fail(EEXIST, "no free temporary name");
  if (mode_ >= 0 && fchmod(fd_, static_cast<mode_t>(mode_)) != 0) {
    return Fail(errno, DescribeError(errno));
  }
  return true;
}

bool WholeFileWriter::FlushBuffer() {
  int error = 0;
  if (!buffer_.empty() && !WriteAll(fd_, buffer_.data(), buffer_.size(), error)) {
    buffer_.clear();
    return Fail(error, DescribeError(error));
  }
  buffer_.clear();
  return true;
}

bool WholeFileWriter::Write(std::string_view bytes) {
  if (!open_ || error_ != 0) return false;
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (!FlushBuffer()) return false;
  if (bytes.size() >= kBufferSize) {
    int error = 0;
    if (!WriteAll(fd_, bytes.data(), bytes.size(), error)) {
      return Fail(error, DescribeError(error));
    }
    return true;
  }
  buffer_.append(bytes);
  return true;
}

bool WholeFileWriter::Commit() {
  if (!open_ || error_ != 0) {
    Abandon();
    return Fail(EBADF, "not open");
  }
  bool ok = FlushBuffer();
  if (ok && sync_ && fsync(fd_) != 0) ok = Fail(errno, DescribeError(errno));
  // The lock stays held through a second descriptor until the file is at its name, so that no
  // cleaner takes it for abandoned once the first is closed.
  const int hold = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (ok) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ok = Fail(errno, DescribeError(errno));
  }
  if (ok) {
    // Whatever has appeared at the name since Begin must still be a regular file (or nothing).
    struct stat st {};
    if (fstatat(directory_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !KindOf(st.st_mode).empty()) {
      ok = Fail(EINVAL, KindOf(st.st_mode) + ", not a regular file");
    }
  }
  if (ok) ok = MoveIntoPlace();
  if (hold >= 0) ::close(hold);
  if (!ok) {
    Abandon();
    return false;
  }
  temporary_.clear();
  if (sync_) fsync(directory_);  // the rename itself; its failure does not undo the file
  Abandon();
  return true;
}

// The temporary file renamed to the target's name: over what stands there, or (when that is
// kept) only while nothing does, which the system checks in the same step.
bool WholeFileWriter::MoveIntoPlace() {
  const auto failed = [this](int error) {
    // The temporary file can only be missing when another process removed it.
    return Fail(error, error == ENOENT   ? "lost to another writer"
                       : error == EEXIST ? "exists"
                                         : DescribeError(error));
  };
  if (existing_ == Existing::Replace) {
    return renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) == 0 ||
           failed(errno);
  }
#if defined(RENAME_NOREPLACE)
  if (renameat2(directory_, temporary_.c_str(), directory_, name_.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return failed(errno);
#endif
  // Where the file system cannot rename without replacing: a second link at the name, made only
  // when the name is free, then the temporary name removed.
  if (linkat(directory_, temporary_.c_str(), directory_, name_.c_str(), 0) != 0) {
    return failed(errno);
  }
  unlinkat(directory_, temporary_.c_str(), 0);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason, bool sync,
                    Existing existing) {
  WholeFileWriter writer;
  if (writer.Begin(path, sync, existing) && writer.Write(bytes) && writer.Commit()) return true;
  reason = writer.Reason();
  return false;
}

std::string ReplaceProblem(const std::string& path) {
  std::string name;
  const std::string folder = FolderOf(path, name);
  if (name.empty() || name == "." || name == "..") return "a folder";
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno == ENOENT ? "no such folder" : DescribeError(errno);
  const TargetCheck target = CheckTarget(directory, name, Existing::Replace);
  ::close(directory);
  return target.reason;
}

int RemoveAbandonedTemporaries(const std::string& folder) {
  const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return 0;
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (IsTemporaryFileName(name)) names.push_back(std::move(name));
  }
  int removed = 0;
  for (const std::string& name : names) {
    const int fd =
        openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    // Free only when its writer is gone; and still the file at the name once held.
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        IsFileAt(directory, name, fd) && unlinkat(directory, name.c_str(), 0) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::close(directory);
  return removed;
}

}  // namespace sw
