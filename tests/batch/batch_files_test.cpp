// What the batch commands write, and what they refuse to overwrite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "batch_fixture.h"
#include "files/folder_lock.h"

namespace sw::batch {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunCommand;
using testing::TempFolder;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A report whose output is one of its inputs, by any path or link, would replace the sector
// file: it is refused before anything is read or written.
TEST(BatchFiles, ReportNeverWritesOverOneOfItsInputs) {
  TempFolder folder;
  const std::string sample = ReadFile(testing::SampleSector());
  std::ofstream(folder / "S.SEC", std::ios::binary) << sample;
  std::ofstream(folder / "T.SEC", std::ios::binary) << sample;
  fs::create_directories(folder / "sub");
  fs::create_symlink(folder / "S.SEC", folder / "sub/link.txt");
  fs::create_hard_link(folder / "S.SEC", folder / "hard.txt");
  const std::vector<std::string> before = Names(folder.str());
  const std::vector<std::string> outputs = {folder / "S.SEC", folder / "sub/../S.SEC",
                                            folder / "sub/link.txt", folder / "hard.txt"};
  for (const std::string& out : outputs) {
    for (const char* format : {"text", "json"}) {
      SCOPED_TRACE(out + " " + format);
      const testing::CommandRun run = RunCommand(
          {"report", folder / "T.SEC", folder / "S.SEC", "--format", format, "--out", out});
      EXPECT_EQ(run.code, kExitUsage) << run.err;
      EXPECT_NE(run.err.find("is the sector file " + folder / "S.SEC"), std::string::npos)
          << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(ReadFile(folder / "S.SEC"), sample);
      EXPECT_EQ(Names(folder.str()), before);
    }
  }
  // Another name in the same folder is fine.
  EXPECT_EQ(RunCommand({"report", folder / "S.SEC", "--out", folder / "S.TXT"}).code, kExitOk);
}

// Nothing but a regular file at --out is replaced: a folder, a FIFO, a link, a device node are
// refused with what they are, and stay as they were.
TEST(BatchFiles, ReportRefusesAnOutputThatIsNotARegularFile) {
  TempFolder folder;
  fs::create_directories(folder / "dir");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::ofstream(folder / "elsewhere") << "elsewhere";
  fs::create_symlink(folder / "elsewhere", folder / "link");
  std::ofstream(folder / "readonly") << "kept";
  fs::permissions(folder / "readonly", fs::perms::owner_read);
  struct Case {
    std::string name, message;
  };
  std::vector<Case> cases = {{"dir", "a folder, not a regular file"},
                             {"fifo", "a FIFO, not a regular file"},
                             {"link", "a symbolic link, not a regular file"},
                             {"readonly", "read-only"},
                             {"missing/out.txt", "no such folder"}};
  if (geteuid() == 0) {
    ASSERT_EQ(mknod((folder / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    cases.push_back({"device", "a device, not a regular file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::CommandRun run =
        RunCommand({"report", testing::SampleSector(), "--system", "58", "--out", folder / c.name});
    EXPECT_EQ(run.code, kExitError);
    EXPECT_NE(run.err.find("cannot write " + folder / c.name + " (" + c.message + ")"),
              std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(ReadFile(folder / "elsewhere"), "elsewhere");
  EXPECT_EQ(ReadFile(folder / "readonly"), "kept");
  if (geteuid() == 0) {
    EXPECT_TRUE(fs::is_character_file(folder / "device"));
  }
}

// What cannot be read as a sector file is named for what it is.
TEST(BatchFiles, InputsThatAreNotRegularFilesAreNamed) {
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo.SEC").c_str(), 0600), 0);
  fs::create_symlink(folder / "loop.SEC", folder / "loop.SEC");
  fs::create_symlink(folder / "nothing", folder / "dangling.SEC");
  std::vector<std::pair<std::string, std::string>> cases = {
      {folder / "fifo.SEC", "(a FIFO, not a regular file)"},
      {folder / "loop.SEC", "(a symbolic link: too many levels of symbolic links)"},
      {folder / "dangling.SEC", "(a symbolic link: no such file or folder)"},
      {folder / "missing.SEC", "(no such file)"},
      {folder / "nofolder/x.SEC", "(no such folder)"}};
  if (fs::exists("/dev/zero")) cases.push_back({"/dev/zero", "(a device, not a regular file)"});
  for (const auto& [file, message] : cases) {
    const testing::CommandRun run = RunCommand({"report", file});
    EXPECT_EQ(run.code, kExitError) << file;
    EXPECT_NE(run.err.find("cannot read the sector file " + file + " " + message),
              std::string::npos)
        << run.err;
  }
}

// Files that are not sectors (a description, notes, a binary file, an empty file) are refused by
// every command that reads a sector, before anything is written.
TEST(BatchFiles, AFileWithoutASystemRecordIsNotASectorFile) {
  TempFolder folder;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  std::string spaces;
  for (int i = 0; i < 100; ++i) spaces += "   \r\n";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"SAMPLE.DOC", ReadFile(std::string(STELLWRIGHT_SOURCE_DATA_DIR) + "/SAMPLE.DOC")},
      {"notes.md", "# Notes\n\n123 systems, 45 of them G0 stars\n| 046 | F0 |\n"},
      {"bytes.bin", bytes + bytes},
      {"empty.SEC", ""},
      {"spaces.SEC", spaces}};
  for (const auto& [name, text] : files) std::ofstream(folder / name, std::ios::binary) << text;
  const std::vector<std::string> before = Names(folder.str());
  for (const auto& [name, text] : files) {
    const std::string file = folder / name;
    const std::vector<std::vector<std::string>> commands = {
        {"report", file},
        {"report", file, "--format", "json", "--out", folder / "r.json"},
        {"analyse", file},
        {"atlas", file, "--out", folder / "atlas"},
        {"render", file, "--out", folder / "pictures", "--system", "04"}};
    for (const std::vector<std::string>& command : commands) {
      SCOPED_TRACE(command[0] + " " + name);
      const testing::CommandRun run = RunCommand(command);
      EXPECT_EQ(run.code, kExitError) << run.err;
      EXPECT_EQ(run.err, "stellwright " + command[0] + ": " + file +
                             ": not a sector file: no line is a system record\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Names(folder.str()), before);
    }
  }
}

// A sector file with lines that the program would read as garbage is read all the same (as the
// load menu does), with a warning for each such line by its number.
TEST(BatchFiles, LinesThatReadAsGarbageAreNamedByTheirNumbers) {
  TempFolder folder;
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(testing::SampleSector()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines[4].substr(0, 5), "043F0");
  lines[4].replace(3, 2, "XY");  // no star code at the centre
  ASSERT_EQ(lines[10].substr(0, 5), "103A0");
  lines[10][1] = 'z';
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::ofstream(folder / "ODD.SEC", std::ios::binary) << text;
  const testing::CommandRun run = RunCommand({"analyse", folder / "ODD.SEC"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.err, "stellwright: warning: " + folder / "ODD.SEC" +
                         " line 5: the centre \"XY\" is no star code\n"
                         "stellwright: warning: " +
                         folder / "ODD.SEC" +
                         " line 11: the coordinates \"1z3\" are not three digits\n");
  EXPECT_NE(run.out.find("This sector contains 19 systems"), std::string::npos) << run.out;
  // The shipped sample is a sector file without a fault.
  EXPECT_EQ(RunCommand({"analyse", testing::SampleSector()}).err, "");
}

// generate replaces nothing unless told: any file it would write that exists (whatever the case
// of its name, whatever it is) stops it before it writes anything; --force replaces them.
TEST(BatchFiles, GenerateRefusesToReplaceFilesWithoutForce) {
  const struct {
    const char* existing;
    bool folder;
  } cases[] = {{"T1.SEC", false}, {"T2.DOC", false}, {"t2.doc", false}, {"T1.DOC", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.existing);
    TempFolder folder;
    if (c.folder) {
      fs::create_directories(folder / c.existing);
    } else {
      std::ofstream(folder / c.existing) << "the game master's notes\n";
    }
    const std::vector<std::string> args = {"generate", "--seed",     "7",      "--count", "2",
                                           "--out",    folder.str(), "--name", "T"};
    testing::CommandRun run = RunCommand(args);
    EXPECT_EQ(run.code, kExitError);
    EXPECT_NE(run.err.find(folder / c.existing + " exists"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Names(folder.str()), std::vector<std::string>{c.existing});

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    run = RunCommand(forced);
    if (c.folder) {
      // What --force cannot replace stops it before it writes anything: no T1.SEC without its
      // T1.DOC.
      EXPECT_EQ(run.code, kExitError);
      EXPECT_EQ(run.err, "stellwright generate: cannot write " + folder / c.existing +
                             " (a folder, not a regular file); nothing written\n");
      EXPECT_EQ(Names(folder.str()), std::vector<std::string>{c.existing});
      continue;
    }
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // The existing file was replaced under its own name, not joined by a twin.
    EXPECT_EQ(Names(folder.str()).size(), 4u);
    EXPECT_EQ(ReadFile(folder / c.existing).find("notes"), std::string::npos);
  }
}

// A sector of one system, quick to draw.
void WriteSmallSector(const std::string& path) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += i == 4 ? "043F02 0 0 2 3\r\n" : "   \r\n";
  std::ofstream(path, std::ios::binary) << text;
}

// A stream's text that one thread reads while another writes it.
class SharedText : public std::streambuf {
 public:
  std::string Text() {
    const std::lock_guard<std::mutex> held(mutex_);
    return text_;
  }

 protected:
  int overflow(int c) override {
    const std::lock_guard<std::mutex> held(mutex_);
    if (c != traits_type::eof()) text_ += static_cast<char>(c);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::lock_guard<std::mutex> held(mutex_);
    text_.append(s, static_cast<std::size_t>(n));
    return n;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// generate, atlas and render hold the folder they write into (its lock file): a run that finds
// it held by another waits for it, saying so, and looks at the folder only once it has it. So
// generate refuses a file that the other run has written meanwhile.
TEST(BatchFiles, ARunWaitsForTheFolderThatAnotherRunWrites) {
  TempFolder folder;
  WriteSmallSector(folder / "ONE.SEC");
  const std::string out = folder / "out";
  const std::vector<std::vector<std::string>> commands = {
      {"generate", "--seed", "7", "--out", out, "--name", "S"},
      {"atlas", folder / "ONE.SEC", "--out", out, "--scale", "1"},
      {"render", folder / "ONE.SEC", "--out", out, "--scale", "1"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    fs::remove_all(out);
    fs::create_directories(out);
    FolderLock other;
    ASSERT_TRUE(other.Take(out, std::chrono::milliseconds(0))) << other.Reason();
    testing::CommandRun run;
    SharedText said;
    std::thread waiting([&] {
      std::ostringstream printed;
      std::ostream err(&said);
      run.code = BatchMain(command, printed, err);
    });
    const std::string saysWaiting =
        "stellwright: " + out + " is being written by another run of stellwright; waiting for it\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (said.Text().find(saysWaiting) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Names(out), std::vector<std::string>{std::string(kFolderLockName)});
    if (command[0] == "generate") std::ofstream(out + "/S.SEC") << "the other run's sector\n";
    other.Release();
    waiting.join();
    run.err = said.Text();
    EXPECT_EQ(run.err.rfind(saysWaiting, 0), 0u) << run.err;
    if (command[0] == "generate") {
      EXPECT_EQ(run.code, kExitError);
      EXPECT_NE(run.err.find(out + "/S.SEC exists (--force replaces it); nothing written"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(ReadFile(out + "/S.SEC"), "the other run's sector\n");
      EXPECT_EQ(Names(out), std::vector<std::string>{"S.SEC"});
    } else {
      EXPECT_EQ(run.code, kExitOk) << run.err;
      EXPECT_TRUE(fs::exists(out + "/index.html"));
      EXPECT_FALSE(fs::exists(out + "/" + std::string(kFolderLockName)));  // let go at the end
    }
  }
}

// atlas and render write only into a folder that is missing, empty or holds nothing but what
// they wrote there before (their list of files), which they remove; anything else there,
// whatever its name, stops them before they write or remove anything. A temporary file a
// killed run left is no obstacle: it is removed.
TEST(BatchFiles, AtlasAndRenderWriteOnlyOverTheirOwnFiles) {
  TempFolder folder;
  WriteSmallSector(folder / "ONE.SEC");
  const auto run = [&](const std::string& command, const std::string& out) {
    return RunCommand({command, folder / "ONE.SEC", "--out", out, "--scale", "1"});
  };
  const std::string out = folder / "out";
  // Beside the sector file: refused.
  for (const char* command : {"atlas", "render"}) {
    SCOPED_TRACE(command);
    const testing::CommandRun refused = run(command, folder.str());
    EXPECT_EQ(refused.code, kExitError);
    EXPECT_EQ(refused.err, "stellwright " + std::string(command) + ": " + folder.str() +
                               " holds files that no atlas or render wrote there (ONE.SEC); "
                               "choose an empty or new folder with --out\n");
    EXPECT_EQ(Names(folder.str()), std::vector<std::string>{"ONE.SEC"});
  }
  // Each over the other's files, and over a killed run's temporary file.
  fs::create_directories(out);
  std::ofstream(out + "/.swtmp-0123456789abcdef") << "half a picture";
  ASSERT_EQ(run("render", out).code, kExitOk);
  const std::vector<std::string> rendered = Names(out);
  EXPECT_EQ(std::count(rendered.begin(), rendered.end(), ".swtmp-0123456789abcdef"), 0);
  ASSERT_EQ(run("atlas", out).code, kExitOk);
  EXPECT_TRUE(fs::exists(out + "/atlas.css"));
  ASSERT_EQ(run("render", out).code, kExitOk);
  EXPECT_EQ(Names(out), rendered);  // the atlas's own files removed, as the render's before
  ASSERT_EQ(run("atlas", out).code, kExitOk);
  const std::vector<std::string> atlas = Names(out);
  // Files of the user's with the names of the atlas's: kept, and nothing is written.
  std::ofstream(out + "/system-notes.html") << "notes";
  std::ofstream(out + "/system-map-2024.png") << "a map";
  fs::create_directories(out + "/system-old.html");
  for (const char* command : {"atlas", "render"}) {
    SCOPED_TRACE(command);
    const testing::CommandRun refused = run(command, out);
    EXPECT_EQ(refused.code, kExitError);
    EXPECT_NE(refused.err.find(" holds files that no atlas or render wrote there "
                               "(system-map-2024.png, system-notes.html, system-old.html)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFile(out + "/system-notes.html"), "notes");
    EXPECT_EQ(ReadFile(out + "/system-map-2024.png"), "a map");
    EXPECT_TRUE(fs::is_directory(out + "/system-old.html"));
  }
  fs::remove(out + "/system-notes.html");
  fs::remove(out + "/system-map-2024.png");
  fs::remove(out + "/system-old.html");
  EXPECT_EQ(Names(out), atlas);
}

// A standard output that takes nothing is a failure with its cause.
TEST(BatchFiles, AFailedWriteToStandardOutputIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", testing::SampleSector()},
        std::vector<std::string>{"analyse", testing::SampleSector()}}) {
    std::ofstream full("/dev/full");
    std::ostringstream err;
    EXPECT_EQ(BatchMain(args, full, err), kExitError) << args[0];
    EXPECT_NE(err.str().find("cannot write to standard output (no space left on device)"),
              std::string::npos)
        << err.str();
  }
}

}  // namespace
}  // namespace sw::batch
