/*
 * Writes a run's files into a folder that it shares with nothing but its own earlier output.
 * OwnFolder takes the folder's lock, refuses foreign files, removes those of the earlier list and
 * opens that list for appending. FolderFiles then enters each name in the list before it writes
 * the file, so a run killed midway leaves no file that the next run would take for foreign. At the
 * end Finish replaces the list with the names really written.
 */
#include "batch/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "files/whole_file.h"
#include "hosttools/png_file.h"

namespace sw::batch {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListHead =
    "# The files that stellwright's atlas and render wrote into this folder; they replace or "
    "remove only these.\n";
constexpr std::size_t kNamesShown = 3;

// A name of a file in the folder itself, as a list may hold it.
bool IsPlainName(std::string_view name) {
  // The length 2 makes the NUL part of the searched set. Refusing slashes and dot names keeps the
  // removal of listed files inside the folder.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The names of the list in the folder (none when there is no list). A line cut off by a kill
// names no file that was written.
std::set<std::string> ReadList(const fs::path& path) {
  std::set<std::string> names;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    const std::string name = text.substr(start, end - start);
    if (name.rfind('#', 0) != 0 && IsPlainName(name)) names.insert(name);
  }
  return names;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file does not count as one.
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// "a, b, c and 2 more".
std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    text += (i > 0 ? ", " : "") + names[i];
  }
  if (names.size() > kNamesShown)
    text += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return text;
}

}  // namespace

std::string MakeOutputFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder's presence decides, not the result of creating it, so one that already exists is
  // accepted.
  return fs::is_directory(dir, ec) ? "" : "cannot create the folder " + dir;
}

std::function<void()> SayWaiting(std::ostream& err, const std::string& dir) {
  // The stream is held by reference and must outlive the returned function; the folder's name is
  // copied.
  return [&err, dir] {
    err << "stellwright: " << dir << " is being written by another run of stellwright; waiting "
        << "for it\n"
        << std::flush;
  };
}

std::string TakeOutputFolder(const std::string& dir, FolderLock& lock,
                             const std::function<void()>& waiting) {
  if (std::string refused = MakeOutputFolder(dir); !refused.empty()) return refused;
  if (!lock.Take(dir, kFolderWait, waiting)) {
    // The waiting time and the advice are added only when the reason speaks of another run; other
    // reasons stand alone.
    return lock.Reason() + (lock.Reason().find("another run") != std::string::npos
                                ? " (for " + std::to_string(kFolderWait.count()) +
                                      " seconds); try again once it is done"
                                : "");
  }
  // This comes after the lock is taken, since before that the temporary files could belong to a
  // run still at work.
  RemoveAbandonedTemporaries(dir);
  return "";
}

// The order matters: each step runs only if those before it succeeded, so a folder with foreign
// files is refused before anything listed is removed.
OwnFolder::OwnFolder(std::string dir, const std::function<void()>& waiting) : dir_(std::move(dir)) {
  error_ = TakeOutputFolder(dir_, lock_, waiting);
  if (error_.empty()) error_ = Look();
  if (error_.empty()) error_ = RemoveEarlierFiles();
  if (error_.empty()) error_ = OpenList();
}

OwnFolder::~OwnFolder() {
  if (list_ >= 0) ::close(list_);
}

// What the folder holds: besides the files of the earlier runs' list, their lock file and
// temporary files, nothing.
std::string OwnFolder::Look() {
  const fs::path dir(dir_);
  const fs::path list = dir / kOwnFilesName;
  std::error_code ec;
  // Asking for the link's own status also catches a dangling link, which would otherwise seem
  // absent.
  if (fs::exists(fs::symlink_status(list, ec)) && !IsRegularFile(list)) {
    return list.string() + " is not a regular file";
  }
  earlier_ = ReadList(list);
  std::vector<std::string> others;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == kOwnFilesName || name == kFolderLockName || IsTemporaryFileName(name)) continue;
    // A listed name is not enough: if a folder or link now stands under it, it counts as foreign.
    // With "a.html" listed, a folder holding a.html and notes.txt is refused for notes.txt alone.
    if (earlier_.count(name) == 0 || !IsRegularFile(entry.path())) others.push_back(name);
  }
  if (ec) return "cannot read the folder " + dir_ + " (" + DescribeError(ec.value()) + ")";
  if (others.empty()) return "";
  // Directory order is unspecified; sorting makes the message repeatable.
  std::sort(others.begin(), others.end());
  return dir_ + " holds files that no atlas or render wrote there (" + NameList(others) +
         "); choose an empty or new folder with --out";
}

// The list open for the names of this run, added to those of the earlier runs.
std::string OwnFolder::OpenList() {
  const std::string path = (fs::path(dir_) / kOwnFilesName).string();
  // Appending keeps the earlier names until Finish, and O_NOFOLLOW makes the opening fail if the
  // list has become a link.
  list_ =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (list_ < 0) return "cannot write " + path + " (" + DescribeError(errno) + ")";
  struct stat st {};
  std::string reason;
  // Only an empty list gets the heading, so one that is continued does not repeat it.
  if (fstat(list_, &st) == 0 && st.st_size == 0 && !Announce("", reason)) return reason;
  return "";
}

std::string OwnFolder::RemoveEarlierFiles() {
  for (const std::string& name : earlier_) {
    const fs::path path = fs::path(dir_) / name;
    // A missing file is no error: its name may have been listed just before a kill, or an
    // interrupted removal may have taken it already.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      return "cannot remove " + path.string() + " (" + DescribeError(errno) + ")";
    }
  }
  return "";
}

bool OwnFolder::Announce(const std::string& name, std::string& reason) {
  // "" starts a new list with its heading.
  const std::string line = name.empty() ? std::string(kListHead) : name + "\n";
  // The lock keeps names announced by several threads on lines of their own.
  const std::lock_guard<std::mutex> held(listMutex_);
  if (::write(list_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) return true;
  reason = "cannot write " + (fs::path(dir_) / kOwnFilesName).string() + " (" +
           DescribeError(errno) + ")";
  return false;
}

bool OwnFolder::Finish(const std::vector<std::string>& written) {
  std::string text(kListHead);
  std::set<std::string> listed;
  for (const std::string& name : written) {
    // A name written twice is listed once: a.html, b.png, a.html gives two lines, in the order of
    // first writing.
    if (listed.insert(name).second) text += name + "\n";
  }
  std::string reason;
  const std::string path = (fs::path(dir_) / kOwnFilesName).string();
  if (WriteWholeFile(path, text, reason)) return true;
  error_ = "cannot write " + path + " (" + reason + ")";
  return false;
}

std::string FolderFiles::PathOf(const std::string& name) const {
  return (fs::path(dir_) / name).string();
}

bool FolderFiles::Announced(const std::string& name) {
  if (!Ok()) return false;
  // Without an own folder there is no list to keep and the file is simply written. A failed entry
  // leaves its reason in error_, and the file is not written.
  if (own_ == nullptr || own_->Announce(name, error_)) return true;
  return false;
}

void FolderFiles::Written(const std::string& name, bool ok, const std::string& reason) {
  if (ok) {
    names_.push_back(name);
  } else {
    error_ = "cannot write " + PathOf(name) + " (" + reason + ")";
  }
}

void FolderFiles::Text(const std::string& name, std::string_view text) {
  if (!Announced(name)) return;
  std::string reason;
  const bool ok = WriteWholeFile(PathOf(name), text, reason);
  Written(name, ok, reason);
}

void FolderFiles::Picture(const std::string& name, const PaletteImage& image) {
  if (!Announced(name)) return;
  std::string reason;
  const bool ok = WritePng(PathOf(name), image, &reason);
  Written(name, ok, reason);
}

void FolderFiles::Add(const FolderFiles& other) {
  // After an earlier error the other's names and error are both dropped, so the first failure in
  // the order of the Add calls is the one reported.
  if (!Ok()) return;
  names_.insert(names_.end(), other.names_.begin(), other.names_.end());
  error_ = other.error_;
}

}  // namespace sw::batch
