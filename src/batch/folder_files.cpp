#include "batch/folder_files.h"

#include <filesystem>

#include "files/whole_file.h"
#include "hosttools/png_file.h"

namespace sw::batch {

std::string FolderFiles::PathOf(const std::string& name) const {
  return (std::filesystem::path(dir_) / name).string();
}

void FolderFiles::Written(const std::string& name, bool ok, const std::string& reason) {
  if (ok) {
    names_.push_back(name);
  } else {
    error_ = "cannot write " + PathOf(name) + " (" + reason + ")";
  }
}

void FolderFiles::Text(const std::string& name, std::string_view text) {
  if (!Ok()) return;
  std::string reason;
  const bool ok = WriteWholeFile(PathOf(name), text, reason);
  Written(name, ok, reason);
}

void FolderFiles::Picture(const std::string& name, const PaletteImage& image) {
  if (!Ok()) return;
  std::string reason;
  const bool ok = WritePng(PathOf(name), image, &reason);
  Written(name, ok, reason);
}

void FolderFiles::Add(const FolderFiles& other) {
  if (!Ok()) return;
  names_.insert(names_.end(), other.names_.begin(), other.names_.end());
  error_ = other.error_;
}

}  // namespace sw::batch
