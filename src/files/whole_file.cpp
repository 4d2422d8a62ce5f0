#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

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

bool WholeFileWriter::Begin(const std::string& path, bool sync) {
  Abandon();
  path_ = path;
  sync_ = sync;
  error_ = 0;
  reason_.clear();
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name_.empty() || name_ == "." || name_ == "..") return Fail(EISDIR, "a folder");

  directory_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_ < 0) {
    const int error = errno;
    return Fail(error, error == ENOENT ? "no such folder" : DescribeError(error));
  }
  struct stat st {};
  bool exists = false;
  if (fstatat(directory_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    exists = true;
    const std::string kind = KindOf(st.st_mode);
    if (!kind.empty()) {
      const int error = S_ISDIR(st.st_mode) ? EISDIR : (S_ISLNK(st.st_mode) ? ELOOP : EINVAL);
      Abandon();
      return Fail(error, kind == "not a regular file" ? kind : kind + ", not a regular file");
    }
    // As the PC's disk did: a read-only file is not replaced (also not by the superuser).
    if ((st.st_mode & 0222) == 0) {
      Abandon();
      return Fail(EACCES, "read-only");
    }
    if (faccessat(directory_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
      const int error = errno;
      Abandon();
      return Fail(error, DescribeError(error));
    }
  } else if (errno != ENOENT) {
    const int error = errno;
    Abandon();
    return Fail(error, DescribeError(error));
  }

  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    const std::string candidate = TemporaryNameFor();
    fd_ = openat(directory_, candidate.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
    } else if (errno != EEXIST) {
      const int error = errno;
      Abandon();
      return Fail(error, DescribeError(error));
    }
  }
  if (fd_ < 0) {
    Abandon();
    return Fail(EEXIST, "no free temporary name");
  }
  if (exists && fchmod(fd_, st.st_mode & 07777) != 0) {
    const int error = errno;
    Abandon();
    return Fail(error, DescribeError(error));
  }
  open_ = true;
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
  if (ok && renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) != 0) {
    const int error = errno;
    // The temporary file can only be missing when another process removed it.
    ok = Fail(error, error == ENOENT ? "lost to another writer" : DescribeError(error));
  }
  if (!ok) {
    Abandon();
    return false;
  }
  temporary_.clear();
  if (sync_) fsync(directory_);  // the rename itself; its failure does not undo the file
  Abandon();
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason,
                    bool sync) {
  WholeFileWriter writer;
  if (writer.Begin(path, sync) && writer.Write(bytes) && writer.Commit()) return true;
  reason = writer.Reason();
  return false;
}

}  // namespace sw
