#include "files/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "scratch_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FolderLock, OneRunAtATimeAndTheOtherWaitsOrIsRefused) {
  ScratchFolder folder;
  const fs::path lockFile = folder.path() / std::string(kFolderLockName);
  FolderLock first;
  ASSERT_TRUE(first.Take(folder.str(), 0ms)) << first.Reason();
  EXPECT_TRUE(fs::is_regular_file(lockFile));

  // Held: a second run waits as long as it may, says once that it waits, and is refused.
  FolderLock second;
  int told = 0;
  EXPECT_FALSE(second.Take(folder.str(), 100ms, [&told] { ++told; }));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(second.Reason(), folder.str() + " is being written by another run of stellwright");

  // Let go meanwhile: the waiting run takes it.
  std::thread letGo([&first] {
    std::this_thread::sleep_for(150ms);
    first.Release();
  });
  told = 0;
  EXPECT_TRUE(second.Take(folder.str(), 10s, [&told] { ++told; })) << second.Reason();
  EXPECT_EQ(told, 1);
  letGo.join();
  second.Release();
  EXPECT_FALSE(fs::exists(lockFile));  // nothing left behind
}

// A run that is killed leaves its lock file behind, but not its lock: the next run takes the
// folder at once.
TEST(FolderLock, AKilledRunLeavesNoObstacle) {
  ScratchFolder folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held;
    _exit(held.Take(folder.str(), 0ms) ? 0 : 1);  // ends without letting go
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(folder.path() / std::string(kFolderLockName)));
  FolderLock next;
  EXPECT_TRUE(next.Take(folder.str(), 0ms)) << next.Reason();
}

TEST(FolderLock, ALockFileThatIsNoRegularFileIsRefused) {
  ScratchFolder folder;
  test::WriteFile(folder / "victim", "kept");
  fs::create_symlink(folder / "victim", folder.path() / std::string(kFolderLockName));
  FolderLock lock;
  EXPECT_FALSE(lock.Take(folder.str(), 0ms));
  EXPECT_EQ(lock.Reason(), "cannot make " + folder.str() + "/" + std::string(kFolderLockName) +
                               " (a symbolic link, not a regular file)");
  EXPECT_EQ(test::ReadFile(folder / "victim"), "kept");
  EXPECT_FALSE(lock.Take(folder.str() + "/missing", 0ms));
  EXPECT_NE(lock.Reason().find("no such file or folder"), std::string::npos) << lock.Reason();
}

}  // namespace
}  // namespace sw
