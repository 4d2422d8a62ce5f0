#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/disk.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sw_whole_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(WholeFileTest, NothingIsSeenAtTheNameUntilTheFileIsComplete) {
  Put(dir / "OUT.TXT", "old");
  WholeFileWriter writer;
  ASSERT_TRUE(writer.Begin(Path("OUT.TXT")));
  EXPECT_TRUE(IsTemporaryFileName(writer.TemporaryName())) << writer.TemporaryName();
  ASSERT_TRUE(writer.Write("new "));
  ASSERT_TRUE(writer.Write(std::string(200'000, 'x')));  // past the buffer
  EXPECT_EQ(Read(dir / "OUT.TXT"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{writer.TemporaryName(), "OUT.TXT"}));
  ASSERT_TRUE(writer.Commit()) << writer.Reason();
  EXPECT_EQ(Read(dir / "OUT.TXT"), "new " + std::string(200'000, 'x'));
  EXPECT_EQ(Names(), std::vector<std::string>{"OUT.TXT"});

  // Abandoned (or destroyed unfinished): the temporary file goes, the target stays.
  {
    WholeFileWriter unfinished;
    ASSERT_TRUE(unfinished.Begin(Path("OUT.TXT"), true));
    unfinished.Write("half");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"OUT.TXT"});
  std::string reason;
  ASSERT_TRUE(WriteWholeFile(Path("NEW.TXT"), "made", reason, true)) << reason;
  EXPECT_EQ(Read(dir / "NEW.TXT"), "made");
}

TEST_F(WholeFileTest, TemporaryNamesAreUniqueAndNoListingShowsThem) {
  std::vector<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    WholeFileWriter writer;
    ASSERT_TRUE(writer.Begin(Path("A.SEC")));
    seen.push_back(writer.TemporaryName());
    for (const char* pattern : {"*.SEC", "*.DOC", "*.PNG", "*.TXT", "A*", "SWSAVE.*"}) {
      EXPECT_FALSE(MatchesWildcard(pattern, writer.TemporaryName())) << pattern;
    }
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());

  // One left behind by a killed run is not listed, and never looked up for another name.
  Put(dir / seen.front(), "left by a killed run");
  Put(dir / "B.SEC", "b");
  Disk disk;
  disk.SetCurrentDirectory(dir.string());
  EXPECT_EQ(disk.FindFiles("*.*"), std::vector<std::string>{"B.SEC"});
  EXPECT_EQ(disk.FindFiles("*"), std::vector<std::string>{"B.SEC"});
  EXPECT_FALSE(IsTemporaryFileName("B.SEC"));
  EXPECT_FALSE(IsTemporaryFileName(".swtmp-0123"));
}

// Anything but a regular file at the name is refused and stays as it was; so is a read-only or
// unwritable file; a missing folder is named as such.
TEST_F(WholeFileTest, RefusesWhatIsNotARegularWritableFile) {
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  Put(dir / "outside", "outside");
  fs::create_symlink(dir / "outside", dir / "link");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  fs::create_symlink(dir / "loop", dir / "loop");
  Put(dir / "readonly", "kept");
  fs::permissions(dir / "readonly", fs::perms::owner_read);
  struct Case {
    std::string name;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"folder", "a folder, not a regular file"},
      {"fifo", "a FIFO, not a regular file"},
      {"link", "a symbolic link, not a regular file"},
      {"dangling", "a symbolic link, not a regular file"},
      {"loop", "a symbolic link, not a regular file"},
      {"readonly", "read-only"},
      {"missing/file", "no such folder"},
      {"folder/", "a folder"},
  };
  if (geteuid() == 0) {
    // A device node (the numbers of /dev/null) is never replaced by a regular file.
    ASSERT_EQ(mknod(Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    cases.push_back({"device", "a device, not a regular file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceProblem(Path(c.name)), c.reason);  // the same answer, before any writing
    WholeFileWriter writer;
    EXPECT_FALSE(writer.Begin(Path(c.name)));
    EXPECT_EQ(writer.Reason(), c.reason);
    EXPECT_NE(writer.Error(), 0);
    EXPECT_FALSE(writer.Write("x"));
    EXPECT_FALSE(writer.Commit());
  }
  EXPECT_EQ(Read(dir / "outside"), "outside");
  EXPECT_EQ(Read(dir / "readonly"), "kept");
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  if (geteuid() == 0) {
    EXPECT_TRUE(fs::is_character_file(dir / "device"));
  }
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  for (const std::string& name : Names()) EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

// Something that takes the name's place while the file is written is not replaced either, and
// a temporary file removed by someone else is a failure that says so.
TEST_F(WholeFileTest, ChangesByOthersDuringTheWriteAreNeverOverwritten) {
  WholeFileWriter writer;
  ASSERT_TRUE(writer.Begin(Path("X")));
  fs::create_directory(dir / "X");
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(writer.Reason(), "a folder, not a regular file");
  EXPECT_TRUE(fs::is_directory(dir / "X"));

  ASSERT_TRUE(writer.Begin(Path("Y")));
  fs::remove(dir / writer.TemporaryName());
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(writer.Reason(), "lost to another writer");
  EXPECT_EQ(Names(), std::vector<std::string>{"X"});
}

// A file that must not be replaced: refused when it is there at the start, and kept when it
// appears while the new one is written (put there by another process), which then goes nowhere.
TEST_F(WholeFileTest, AKeptFileIsNeverReplacedEvenWhenItAppearsMeanwhile) {
  Put(dir / "THERE", "theirs");
  WholeFileWriter writer;
  EXPECT_FALSE(writer.Begin(Path("THERE"), false, Existing::Keep));
  EXPECT_EQ(writer.Reason(), "exists");
  EXPECT_EQ(ReplaceProblem(Path("THERE")), "");  // without Keep it could be replaced

  ASSERT_TRUE(writer.Begin(Path("LATE"), false, Existing::Keep)) << writer.Reason();
  ASSERT_TRUE(writer.Write("mine"));
  Put(dir / "LATE", "theirs");
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(writer.Reason(), "exists");
  EXPECT_EQ(Read(dir / "LATE"), "theirs");

  std::string reason;
  ASSERT_TRUE(WriteWholeFile(Path("NEW"), "mine", reason, false, Existing::Keep)) << reason;
  EXPECT_EQ(Read(dir / "NEW"), "mine");
  EXPECT_EQ(Names(), (std::vector<std::string>{"LATE", "NEW", "THERE"}));
}

// A temporary file whose writer is gone (killed: nobody holds its lock) is removed by a later
// run; one being written is left alone, and its writer finishes it.
TEST_F(WholeFileTest, AbandonedTemporaryFilesAreRemovedAndLiveOnesKept) {
  const std::string abandoned = ".swtmp-0123456789abcdef";
  Put(dir / abandoned, "half a file");
  Put(dir / ".swtmp-notours", "not a temporary name");
  WholeFileWriter writer;
  ASSERT_TRUE(writer.Begin(Path("LIVE")));
  ASSERT_TRUE(writer.Write("whole"));
  EXPECT_EQ(RemoveAbandonedTemporaries(dir.string()), 1);
  std::vector<std::string> left = {".swtmp-notours", writer.TemporaryName()};
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names(), left);
  ASSERT_TRUE(writer.Commit()) << writer.Reason();
  EXPECT_EQ(Read(dir / "LIVE"), "whole");
  EXPECT_EQ(RemoveAbandonedTemporaries(dir.string()), 0);
  EXPECT_EQ(RemoveAbandonedTemporaries((dir / "missing").string()), 0);
}

TEST_F(WholeFileTest, AReplacedFileKeepsItsPermissionBits) {
  Put(dir / "F", "old");
  fs::permissions(dir / "F",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string reason;
  ASSERT_TRUE(WriteWholeFile(Path("F"), "new", reason)) << reason;
  EXPECT_EQ(Read(dir / "F"), "new");
  EXPECT_EQ(fs::status(dir / "F").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WholeFile, SameFileFollowsLinksAndPaths) {
  const fs::path dir = fs::temp_directory_path() / ("sw_same_" + std::to_string(getpid()));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "A") << "a";
  std::ofstream(dir / "B") << "b";
  fs::create_symlink(dir / "A", dir / "sub/link");
  fs::create_hard_link(dir / "A", dir / "hard");
  EXPECT_TRUE(SameFile((dir / "A").string(), (dir / "sub/../A").string()));
  EXPECT_TRUE(SameFile((dir / "A").string(), (dir / "sub/link").string()));
  EXPECT_TRUE(SameFile((dir / "hard").string(), (dir / "A").string()));
  EXPECT_FALSE(SameFile((dir / "A").string(), (dir / "B").string()));
  EXPECT_FALSE(SameFile((dir / "A").string(), (dir / "missing").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sw
