// The files a batch command writes into its output folder, each whole (through a temporary file
// beside it): the names written, in order, and the first failure, after which nothing more is
// written. Work shared out over threads gives each piece its own and adds them up in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_image.h"

namespace sw::batch {

class FolderFiles {
 public:
  explicit FolderFiles(std::string dir) : dir_(std::move(dir)) {}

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
  void Written(const std::string& name, bool ok, const std::string& reason);

  std::string dir_;
  std::vector<std::string> names_;
  std::string error_;
};

}  // namespace sw::batch
