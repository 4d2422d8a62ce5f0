// The folders the batch commands write into, and the files they write there, each whole (through
// a temporary file beside it).
//
// A command holds its output folder while it looks at it and writes (FolderLock), so that two
// runs into one folder take turns. generate writes beside whatever the folder holds; atlas and
// render own theirs (OwnFolder): they write only into a folder that is missing, empty or holds
// nothing but what they wrote there before, as their list of files in it says.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/folder_lock.h"
#include "platform/screen_image.h"

namespace sw::batch {

// How long a command waits for a folder that another run is writing before it gives up.
inline constexpr std::chrono::seconds kFolderWait{30};

// Creates the output folder dir when it is missing; "" when it is there, else the message.
std::string MakeOutputFolder(const std::string& dir);

// What a command calls when another run holds its folder and it starts to wait: it says so on
// err, "stellwright: DIR is being written by another run of stellwright; waiting for it".
std::function<void()> SayWaiting(std::ostream& err, const std::string& dir);

// The folder made when missing, held by this run (waiting for another run that holds it, at
// most kFolderWait, calling `waiting` first), with the temporary files of killed runs removed.
// "" when it is, else the message.
std::string TakeOutputFolder(const std::string& dir, FolderLock& lock,
                             const std::function<void()>& waiting);

// The list, in a folder of atlas or render, of the files they wrote there: a line a name.
inline constexpr std::string_view kOwnFilesName = ".stellwright-files";

// The folder of atlas or render, written anew by each run: what the earlier runs wrote is
// removed first (so that a players' edition written over a full one keeps nothing of it, and the
// folder holds what its index shows). Each file is named in the list before it is written, so
// that a run killed half-way leaves a folder that the next run takes as its own; the list is
// written whole once the run is done.
class OwnFolder {
 public:
  // Takes the folder (TakeOutputFolder), looks at what it holds and removes the earlier runs'
  // files: Error() says why it cannot be written into.
  OwnFolder(std::string dir, const std::function<void()>& waiting);
  ~OwnFolder();
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  const std::string& Error() const { return error_; }
  // Names the file in the list before it is written; from any thread.
  bool Announce(const std::string& name, std::string& reason);
  // Writes the list: the names given (written by this run, in their order).
  bool Finish(const std::vector<std::string>& written);

 private:
  std::string Look();
  std::string RemoveEarlierFiles();
  std::string OpenList();

  std::string dir_;
  FolderLock lock_;
  std::set<std::string> earlier_;  // the names of the earlier runs' list
  std::string error_;
  std::mutex listMutex_;
  int list_ = -1;  // the list, open for appending names
};

class FolderFiles {
 public:
  // The files of a folder of atlas or render are announced to it before they are written.
  explicit FolderFiles(std::string dir, OwnFolder* own = nullptr)
      : dir_(std::move(dir)), own_(own) {}

  void Text(const std::string& name, std::string_view text);
  void Picture(const std::string& name, const PaletteImage& image);
  // The other's files after these, and its failure when these have none.
  void Add(const FolderFiles& other);

  bool Ok() const { return error_.empty(); }
  // "cannot write DIR/NAME (why)".
  const std::string& Error() const { return error_; }
  const std::vector<std::string>& Names() const { return names_; }  // relative to the folder

 private:
  std::string PathOf(const std::string& name) const;
  bool Announced(const std::string& name);
  void Written(const std::string& name, bool ok, const std::string& reason);

  std::string dir_;
  OwnFolder* own_;
  std::vector<std::string> names_;
  std::string error_;
};

}  // namespace sw::batch
