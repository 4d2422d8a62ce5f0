#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/whole_file.h"

namespace sw {

namespace {

constexpr std::chrono::milliseconds kPoll{20};

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FolderLock::~FolderLock() {
  Release();
}

FolderLock::Attempt FolderLock::TryOnce() {
  const std::string name(kFolderLockName);
  const int fd = openat(directory_, name.c_str(),
                        O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    const int error = errno;
    reason_ = "cannot make " + dir_ + "/" + name + " (" +
              (error == ELOOP ? std::string("a symbolic link, not a regular file")
                              : DescribeError(error)) +
              ")";
    return Attempt::Failed;
  }
  struct stat open {};
  if (fstat(fd, &open) != 0 || !S_ISREG(open.st_mode)) {
    ::close(fd);
    reason_ = dir_ + "/" + name + " is not a regular file";
    return Attempt::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK || error == EINTR) {
      ::close(fd);
      return Attempt::Busy;
    }
    // A file system without locks: nobody can hold one there, so the folder is taken as it is.
  }
  // A run that let go has removed the file it held: the lock counts only on the file at the name.
  struct stat atName {};
  if (fstatat(directory_, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) != 0 ||
      !SameInode(atName, open)) {
    ::close(fd);
    return Attempt::Busy;
  }
  fd_ = fd;
  return Attempt::Taken;
}

bool FolderLock::Take(const std::string& dir, std::chrono::milliseconds wait,
                      const std::function<void()>& waiting) {
  Release();
  dir_ = dir;
  reason_.clear();
  directory_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_ < 0) {
    reason_ = "cannot open the folder " + dir + " (" + DescribeError(errno) + ")";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool told = false;
  for (;;) {
    switch (TryOnce()) {
      case Attempt::Taken:
        return true;
      case Attempt::Failed:
        Release();
        return false;
      case Attempt::Busy:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      reason_ = dir + " is being written by another run of stellwright";
      Release();
      return false;
    }
    if (!told && waiting) waiting();
    told = true;
    std::this_thread::sleep_for(kPoll);
  }
}

void FolderLock::Release() {
  if (fd_ >= 0) {
    // Removed while still held, so that a run waiting on this file tries again on a new one.
    struct stat atName {
    }, open{};
    const std::string name(kFolderLockName);
    if (fstat(fd_, &open) == 0 &&
        fstatat(directory_, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameInode(atName, open)) {
      unlinkat(directory_, name.c_str(), 0);
    }
    ::close(fd_);
    fd_ = -1;
  }
  if (directory_ >= 0) {
    ::close(directory_);
    directory_ = -1;
  }
}

}  // namespace sw
