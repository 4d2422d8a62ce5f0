/*
 * Exercises Disk against real files in a scratch folder: result codes, line reading and writing,
 * name lookup whatever the case, wildcards and injected faults. The fixture makes that folder the
 * current directory, and its helpers Put and Get go round the Disk, so that each side can be
 * checked against plain bytes. ReadAll goes through the Disk itself, from OpenRead to Close. Files
 * being written are checked after Close, whose result tells whether they were put in place.
 */
#include "platform/disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "scratch_folder.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class DiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk.SetCurrentDirectory(dir.string());
    // With no data directories a bare name is looked up in the scratch folder alone, until a test
    // sets some.
    disk.SetDataDirectories({});
  }
  // Binary mode keeps the bytes as given, which the line end tests depend on. The temporary stream
  // closes at the end of the statement, so the file is complete when Put returns.
  void Put(const fs::path& name, std::string_view bytes) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // A missing file gives an empty string here, not a failure.
  std::string Get(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> ReadAll(std::string_view name, std::size_t maxChars = 255) {
    FileId id;
    std::vector<std::string> lines;
    EXPECT_EQ(disk.OpenRead(name, id), kDiskOk);
    std::string line;
    // Eof is asked before each read, so an empty file gives no lines at all rather than one empty
    // line.
    while (!disk.Eof(id)) {
      EXPECT_EQ(disk.ReadLine(id, line, maxChars), kDiskOk);
      lines.push_back(line);
    }
    EXPECT_EQ(disk.Close(id), kDiskOk);
    return lines;
  }

  // The scratch folder is declared before dir because dir is initialised from its path.
  ScratchFolder scratch{"sw_disk"};
  fs::path dir = scratch.path();
  Disk disk;
};

using Lines = std::vector<std::string>;

TEST_F(DiskTest, MissingFilesAndFoldersGiveTheirCodes) {
  // The 99 shows that a failed open sets the id to 0 rather than leaving it alone.
  FileId id = 99;
  EXPECT_EQ(disk.OpenRead("NOFILE.SEC", id), kDiskFileNotFound);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(disk.OpenRead("NODIR/A.SEC", id), kDiskPathNotFound);
  EXPECT_EQ(disk.Create("NODIR/A.SEC", id), kDiskPathNotFound);
  Put("PLAIN", "x");
  EXPECT_EQ(disk.Create("PLAIN/A.SEC", id), kDiskPathNotFound);  // a file is not a folder
  EXPECT_EQ(disk.Remove("NOFILE.SEC"), kDiskFileNotFound);
  EXPECT_EQ(disk.Rename("NOFILE.SEC", "B.SEC"), kDiskFileNotFound);
  std::string line;
  EXPECT_EQ(disk.ReadLine(12345, line), kDiskNotOpen);
  EXPECT_EQ(disk.Write(12345, "x"), kDiskNotOpen);
  EXPECT_EQ(disk.Close(12345), kDiskNotOpen);
  // An id that is not open counts as at its end, so a loop that reads until Eof stops.
  EXPECT_TRUE(disk.Eof(12345));
}

TEST_F(DiskTest, WritingToAFolderWithoutPermissionIsDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  fs::create_directory(dir / "RO");
  // Without owner_write the folder can be listed and entered, but no file can be created in it.
  fs::permissions(dir / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  FileId id;
  EXPECT_EQ(disk.Create("RO/A.SEC", id), kDiskAccessDenied);
  fs::permissions(dir / "RO", fs::perms::owner_all);
}

TEST_F(DiskTest, ReadingPastTheEndIsAReadFault) {
  Put("A.TXT", "one\r\n");
  FileId id;
  ASSERT_EQ(disk.OpenRead("A.TXT", id), kDiskOk);
  std::string line;
  EXPECT_EQ(disk.ReadLine(id, line), kDiskOk);
  EXPECT_EQ(line, "one");
  EXPECT_TRUE(disk.Eof(id));
  // The line end after "one" closes that line and does not begin an empty one. The failed read
  // also clears the string, so no text of the previous line remains in it.
  EXPECT_EQ(disk.ReadLine(id, line), kDiskReadFault);
  EXPECT_EQ(line, "");
  EXPECT_EQ(disk.Write(id, "x"), kDiskAccessDenied);
  EXPECT_EQ(disk.Close(id), kDiskOk);
  EXPECT_EQ(disk.Close(id), kDiskNotOpen);
}

TEST_F(DiskTest, LineEndsAreCrLfOrLfInAFileWithoutCrLf) {
  // One CR LF anywhere makes CR LF the only line end of the file, so the lone LF and CR stay in
  // the first line as data. Byte 1A does not end the file, and the last line counts without a line
  // end.
  Put("CRLF.TXT", "a\nb\rc\r\nd\x1a\r\n\r\nlast");
  Put("LF.TXT", "a\rb\nc\n\nlast\n");
  EXPECT_EQ(ReadAll("CRLF.TXT"), (Lines{"a\nb\rc", "d\x1a", "", "last"}));
  EXPECT_EQ(ReadAll("LF.TXT"), (Lines{"a\rb", "c", "", "last"}));
  Put("EMPTY.TXT", "");
  EXPECT_EQ(ReadAll("EMPTY.TXT"), Lines{});
}

TEST_F(DiskTest, RecordsWithControlBytesSurviveWritingAndReading) {
  // The "4" is joined on separately because a hex escape takes in every hex digit that follows, so
  // "\x1a4" would be one character. The record "\r" is stored as CR CR LF and must come back as a
  // single CR.
  Lines records = {std::string("1a\n2\r3\x1a") + "4", "", "\x1a", "\r", "\n"};
  FileId id;
  ASSERT_EQ(disk.Create("R.SEC", id), kDiskOk);
  for (const auto& r : records) EXPECT_EQ(disk.WriteLine(id, r), kDiskOk);
  EXPECT_EQ(disk.Close(id), kDiskOk);
  EXPECT_EQ(ReadAll("R.SEC"), records);
}

TEST_F(DiskTest, ALongLineIsCutAndItsRestSkipped) {
  Put("L.TXT", "abcdefghij\r\nxyz\r\n");
  // The cut drops "efghij", and the next read starts after the line end, at "xyz".
  EXPECT_EQ(ReadAll("L.TXT", 4), (Lines{"abcd", "xyz"}));
  Put("M.TXT", "abcdefghij\nxyz\n");
  EXPECT_EQ(ReadAll("M.TXT", 3), (Lines{"abc", "xyz"}));
}

TEST_F(DiskTest, OpeningFindsANameWhateverItsCase) {
  Put("Sector.Sec", "x\r\n");
  Put("sub/Mixed.DOC", "y\r\n");
  EXPECT_EQ(ReadAll("SECTOR.SEC"), Lines{"x"});
  EXPECT_EQ(ReadAll("sub/mixed.doc"), Lines{"y"});
  EXPECT_TRUE(disk.Exists("sector.SEC"));
  EXPECT_FALSE(disk.Exists("SECTOR"));
  // Creating over it replaces the file instead of adding a twin.
  FileId id;
  ASSERT_EQ(disk.Create("SECTOR.SEC", id), kDiskOk);
  EXPECT_EQ(disk.WriteLine(id, "new"), kDiskOk);
  EXPECT_EQ(disk.Close(id), kDiskOk);
  // The replaced file keeps its first spelling. The folder sub is not listed, as only ordinary
  // files are.
  EXPECT_EQ(disk.FindFiles("*.*"), (Lines{"Sector.Sec"}));
  EXPECT_EQ(Get("Sector.Sec"), "new\r\n");
}

TEST_F(DiskTest, BareNamesAreAlsoLookedUpInTheDataDirectories) {
  Put("data1/HELP.TXT", "first\r\n");
  Put("data2/HELP.TXT", "second\r\n");
  Put("data2/TITLES.TXT", "titles\r\n");
  disk.SetDataDirectories({(dir / "data1").string(), (dir / "data2").string()});
  EXPECT_EQ(ReadAll("help.txt"), Lines{"first"});
  EXPECT_EQ(ReadAll("TITLES.TXT"), Lines{"titles"});
  // Once the current folder holds the name, it wins over both data directories, which are
  // themselves searched in the order given.
  Put("HELP.TXT", "local\r\n");
  EXPECT_EQ(ReadAll("HELP.TXT"), Lines{"local"});
  FileId id;
  // A name with a folder part is not looked up in the data directories, although data2 holds
  // TITLES.TXT.
  EXPECT_EQ(disk.OpenRead("x/TITLES.TXT", id), kDiskPathNotFound);
}

TEST_F(DiskTest, RenameReplacesTheTargetAndRemoveDeletes) {
  Put("NEW.TMP", "new\r\n");
  Put("OLD.SEC", "old\r\n");
  EXPECT_EQ(disk.Rename("new.tmp", "OLD.SEC"), kDiskOk);
  EXPECT_EQ(disk.FindFiles("*.*"), (Lines{"OLD.SEC"}));
  EXPECT_EQ(Get("OLD.SEC"), "new\r\n");
  EXPECT_EQ(disk.Remove("old.sec"), kDiskOk);
  EXPECT_FALSE(disk.Exists("OLD.SEC"));
}

TEST_F(DiskTest, FindFilesMatchesOrdinaryFilesSorted) {
  for (const char* name : {"b.sec", "A.SEC", "C.DOC", "README", "z.sec.bak"}) Put(name, "");
  fs::create_directory(dir / "D.SEC");
  EXPECT_EQ(disk.FindFiles("*.SEC"), (Lines{"A.SEC", "b.sec"}));
  // The order ignores case: by byte values b.sec would come after README.
  EXPECT_EQ(disk.FindFiles("*.*"), (Lines{"A.SEC", "b.sec", "C.DOC", "README", "z.sec.bak"}));
  EXPECT_EQ(disk.FindFiles("nothing*"), Lines{});
  Put("sub/X.SEC", "");
  // Names found in a subfolder come back without the folder part.
  EXPECT_EQ(disk.FindFiles("sub/*.sec"), Lines{"X.SEC"});
  EXPECT_GT(disk.FreeSpace(), 0u);
}

// A pattern must cover the whole name, and "?" stands for exactly one character. As in DOS, ".*"
// also matches a name without a dot: "*.*" finds README and "SAMPLE.*" finds SAMPLE, but not
// SAMPLES.
TEST(WildcardTest, DosPatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.SEC", "SAMPLE.SEC", true},
      {"*.SEC", "sample.sec", true},
      {"*.SEC", "SAMPLE.DOC", false},
      {"*.SEC", "SAMPLE.SECX", false},
      {"*.*", "README", true},
      {"*.*", "A.B", true},
      {"A?.DOC", "AB.DOC", true},
      {"A?.DOC", "ABC.DOC", false},
      {"A?.DOC", "A.DOC", false},
      {"*", "ANY.THING", true},
      {"S*E.SEC", "SAMPLE.SEC", true},
      {"S*E.SEC", "SAMPLX.SEC", false},
      {"TITLES.TXT", "titles.txt", true},
      {"", "A", false},
      {"SAMPLE.*", "SAMPLE", true},
      {"SAMPLE.*", "SAMPLES", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(DiskTest, InjectedFaultsFailTheChosenCallOnly) {
  FileId id;
  // The count of 2 picks the second write from here: "one" succeeds, "two" fails, and "three"
  // succeeds because a fault is spent once it has struck.
  disk.FailNext(DiskOperation::Write, kDiskWriteFault, 2);
  ASSERT_EQ(disk.Create("F.SEC", id), kDiskOk);
  EXPECT_EQ(disk.WriteLine(id, "one"), kDiskOk);
  EXPECT_EQ(disk.WriteLine(id, "two"), kDiskWriteFault);
  EXPECT_EQ(disk.WriteLine(id, "three"), kDiskOk);
  EXPECT_EQ(disk.Close(id), kDiskWriteFault);  // the file is incomplete: it is not put in place
  EXPECT_FALSE(disk.Exists("F.SEC"));
  ASSERT_EQ(disk.Create("F.SEC", id), kDiskOk);
  ASSERT_EQ(disk.WriteLine(id, "one"), kDiskOk);
  ASSERT_EQ(disk.Close(id), kDiskOk);

  disk.FailNext(DiskOperation::Open, kDiskAccessDenied);
  EXPECT_EQ(disk.OpenRead("F.SEC", id), kDiskAccessDenied);
  EXPECT_EQ(disk.OpenRead("F.SEC", id), kDiskOk);
  disk.FailNext(DiskOperation::Read, kDiskReadFault);
  std::string line;
  EXPECT_EQ(disk.ReadLine(id, line), kDiskReadFault);
  // The injected fault consumed nothing: the next read still delivers the first line.
  EXPECT_EQ(disk.ReadLine(id, line), kDiskOk);
  EXPECT_EQ(line, "one");
  disk.FailNext(DiskOperation::Close, kDiskBadHandle);
  EXPECT_EQ(disk.Close(id), kDiskBadHandle);
  EXPECT_EQ(disk.Close(id), kDiskNotOpen);  // closed all the same

  // Unlike FailNext this state lasts until ClearFaults. Creating the file still works; the write
  // is what fails.
  disk.SetDiskFull(true);
  ASSERT_EQ(disk.Create("G.SEC", id), kDiskOk);
  EXPECT_EQ(disk.WriteLine(id, "x"), kDiskWriteFault);
  EXPECT_EQ(disk.Close(id), kDiskWriteFault);
  EXPECT_FALSE(disk.Exists("G.SEC"));
  disk.ClearFaults();
  // Set and cleared at once, to show that ClearFaults also drops a fault that is still waiting.
  disk.FailNext(DiskOperation::Rename, kDiskAccessDenied);
  disk.ClearFaults();
  EXPECT_EQ(disk.Rename("F.SEC", "H.SEC"), kDiskOk);
}

// With the listings kept (batch work), names are found whatever their case exactly as without:
// also the names of files this disk wrote, renamed or removed since the folder was listed.
TEST_F(DiskTest, KeptListingsFindNamesAsAFreshListingDoes) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "listed each time");
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    disk.KeepListings(keep);
    Put("Old.SEC", "old");
    // A failed ASSERT leaves only this lambda, not the test, so the later steps still run.
    const auto write = [&](const char* name, const char* text) {
      FileId id = 0;
      ASSERT_EQ(disk.Create(name, id), kDiskOk);
      ASSERT_EQ(disk.WriteLine(id, text), kDiskOk);
      ASSERT_EQ(disk.Close(id), kDiskOk);
    };
    write("OLD.SEC", "1");  // replaces Old.SEC, no twin
    write("New.SEC", "2");
    write("NEW.SEC", "3");  // replaces New.SEC, written since the listing
    ASSERT_EQ(disk.Rename("new.sec", "Moved.SEC"), kDiskOk);
    write("moved.sec", "4");
    EXPECT_EQ(disk.FindFiles("*.*"), (Lines{"Moved.SEC", "Old.SEC"}));
    ASSERT_EQ(disk.Remove("MOVED.SEC"), kDiskOk);
    // After the removal the old spelling must be forgotten: the file now appears as MOVED.SEC,
    // whereas the write to "moved.sec" above kept Moved.SEC.
    write("MOVED.SEC", "5");
    EXPECT_EQ(disk.FindFiles("*.*"), (Lines{"MOVED.SEC", "Old.SEC"}));
    EXPECT_EQ(ReadAll("old.sec"), Lines{"1"});
    EXPECT_EQ(ReadAll("moved.sec"), Lines{"5"});
  }
}

}  // namespace
}  // namespace sw
