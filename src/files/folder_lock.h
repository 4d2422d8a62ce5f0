// A folder written by one run at a time. A command that writes a set of files into a folder (the
// sectors of generate, the atlas, the pictures of render) holds the folder's lock while it
// looks at what is there and writes: a lock (flock) on the file .stellwright.lock in the folder.
// The system lets go of the lock when its process ends, however it ends, so a killed run leaves
// no obstacle: its lock file, left behind, is simply taken by the next run. A run that lets go
// removes the file.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace sw {

inline constexpr std::string_view kFolderLockName = ".stellwright.lock";

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();  // lets go
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of the existing folder `dir`. While another run holds it, waits for it, at
  // most `wait`, calling `waiting` once when it starts to wait. False when the folder stays held
  // ("held by another run") or its lock file cannot be made or is no regular file: Reason().
  bool Take(const std::string& dir, std::chrono::milliseconds wait,
            const std::function<void()>& waiting = {});
  // Lets go of the lock and removes the lock file (when it is still the one taken).
  void Release();

  bool Held() const { return fd_ >= 0; }
  const std::string& Reason() const { return reason_; }

 private:
  enum class Attempt { Taken, Busy, Failed };
  Attempt TryOnce();

  int directory_ = -1;
  int fd_ = -1;
  std::string dir_;
  std::string reason_;
};

}  // namespace sw
