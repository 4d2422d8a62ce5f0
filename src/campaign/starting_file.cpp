/*
 * Builds the text of a campaign file in memory; nothing here writes it to disk. StartingFile joins
 * the commented head, the title and the output of SystemSections, which calls SystemSection once
 * for each entry of `names.systems`. The title can come from the description beside the sector
 * file: DescriptionLines reads and converts it, and TitleFromDescription picks the title out of
 * it. Names and titles pass through TomlString, so quotes or backslashes in them cannot break the
 * file.
 */
#include "campaign/starting_file.h"

#include <toml++/toml.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "platform/screen_image.h"

namespace sw::campaign {

namespace {

namespace fs = std::filesystem;

// Every line of the file's head is a comment: it shows what can go where.
constexpr std::string_view kHead =
    R"(# Names, notes and what the players know, for the atlas and the reports: keep this file beside
# the sector file and edit it as you like (docs/campaign.md describes every key).
# Texts are TOML strings: "in double quotes", or """in three for several lines""".
# notes are Markdown that the players see; gm is Markdown for the game master alone.
#
# players says what the players' edition (atlas --players) gives of a system:
#   "surveyed"  everything but the gm texts
#   "charted"   its place, its star, its name and summary; no page, no bodies, no record
#   "unknown"   nothing at all
#
# What else can go where:
#   summary = "...", notes = """...""", gm = """..."""   here at the top, for the whole sector
#   [system.XYZ]                 name, tags = ["...", "..."], summary (one line), notes, gm,
#                                players; XYZ the location code, as the program shows it
#   [system.XYZ.body.N]          name, notes, gm; N the slot: 0 the centre, 1 to 17 the orbits
#   [system.XYZ.body.N.moon.M]   name, notes, gm; M the moon's index as the JSON report gives it
)";

constexpr std::size_t kCommentWidth = 99;  // and the comma

// What a slot holds, in words: "oxygen world", "star G5".
std::string SlotWords(const SystemRecord& record, int slot) {
  std::string words = KindWords(SlotKindName(SlotKind(record, slot)));
  if (words == "star") words += " " + Slot(record, slot);
  return words;
}

std::string Where(int slot) {
  return slot == 0 ? "the centre" : "orbit " + std::to_string(slot);
}

// An unnamed item still gets a line, but as a comment: "" gives `# name = ""`, ready to be filled
// in, where a real name gives an active key.
std::string NameLine(const std::string& name) {
  return (name.empty() ? "# name = " : "name = ") + TomlString(name) + "\n";
}

std::string SystemSection(const SectorGrid& grid, const std::string& location,
                          const std::string& name, const std::map<int, std::string>& bodies) {
  // Only the first two characters choose the record, and both must be digits: a location that
  // begins with "34" reads At(3, 4).
  const SystemRecord& record = grid.At(location[0] - '0', location[1] - '0');
  std::string text = "\n[system." + location + "]\n" + NameLine(name);
  text += IsRestricted(record) ? "players = \"unknown\"  # restricted in the sector file\n"
                               : "players = \"surveyed\"\n";
  // These lines must stand before the first body section. In TOML a key belongs to the last header
  // above it, so uncommented further down they would set a body's keys, not the system's.
  text += "# tags = []\n# summary = \"\"\n# notes = \"\"\n# gm = \"\"\n";
  // The slots without a name of their own can have an entry too, in comment lines of at most
  // 100 characters.
  std::string line;
  for (int slot = 0; slot <= kOrbitCount; ++slot) {
    if (!SlotHoldsBody(record, slot) || bodies.count(slot) != 0) continue;
    const std::string other = "body." + std::to_string(slot) + " " + SlotWords(record, slot);
    // The 2 is for the ", " between entries. With 90 characters in the line, an entry of 7 still
    // fits (90 + 2 + 7 = 99), while "body.3 oxygen world" with 19 makes 111, so the line is
    // written out and the entry starts a new one.
    if (!line.empty() && line.size() + 2 + other.size() > kCommentWidth) {
      text += line + ",\n";
      line.clear();
    }
    line += (line.empty() ? "# " : ", ") + other;
  }
  if (!line.empty()) text += line + "\n";
  for (const auto& [slot, bodyName] : bodies) {
    text += "\n[system." + location + ".body." + std::to_string(slot) + "]  # " +
            SlotWords(record, slot) + ", " + Where(slot) + "\n" + NameLine(bodyName);
  }
  return text;
}

}  // namespace

std::vector<std::string> DescriptionLines(Disk& disk, const std::string& sectorPath) {
  const std::string found = disk.Locate(sectorPath);
  fs::path description(found.empty() ? sectorPath : found);
  // Only the extension changes, so the description is looked for in the sector file's own
  // directory.
  description.replace_extension(".DOC");
  std::vector<std::string> lines;
  FileId id = 0;
  if (disk.OpenRead(description.string(), id) != kDiskOk) return lines;
  std::string line;
  // A failed read ends the loop like the end of the file does: the lines read so far are kept and
  // the file is still closed.
  while (!disk.Eof(id) && disk.ReadLine(id, line) == kDiskOk) {
    std::string text;
    for (const char c : line) {
      // Where char is signed, a byte such as 0x82 would be negative and pass the test for ASCII;
      // as an unsigned value it is 130 and is converted.
      const auto byte = static_cast<std::uint8_t>(c);
      text += byte < 128 ? std::string(1, c) : Utf8(Cp437ToUnicode(byte));
    }
    lines.push_back(std::move(text));
  }
  disk.Close(id);
  return lines;
}

std::string DefaultTitle(Disk& disk, const std::string& sectorPath) {
  return TitleFromDescription(DescriptionLines(disk, sectorPath), sectorPath);
}

std::string TitleFromDescription(const std::vector<std::string>& lines,
                                 const std::string& sectorPath) {
  const std::string line = lines.empty() ? std::string() : lines.front();
  // Only the first line counts, and only spaces are trimmed: "  The Rim " has first = 2 and its
  // last letter at 8, so 7 characters are taken. If that line is blank, the file name is used even
  // when later lines hold text.
  const std::size_t first = line.find_first_not_of(' ');
  // A name on the disk is code page 437 text, as the program shows it everywhere.
  if (first == std::string::npos) return Cp437Text(fs::path(sectorPath).filename().string());
  return line.substr(first, line.find_last_not_of(' ') + 1 - first);
}

std::string StartingFile(const SectorGrid& grid, const SectorNames& names,
                         const std::string& sectorName, const std::string& title) {
  std::string text = "# The campaign of " + sectorName + ", made by \"stellwright campaign " +
                     sectorName + "\".\n";
  text += kHead;
  // The title has to come before the system sections, since a top-level TOML key cannot follow a
  // table header.
  text += "\ntitle = " + TomlString(title) + "\n";
  text += "# summary = \"\"\n# notes = \"\"\n# gm = \"\"\n";
  return text + SystemSections(grid, names);
}

std::string SystemSections(const SectorGrid& grid, const SectorNames& names) {
  // A shared empty map lets the choice below bind to a reference for a system without named
  // bodies, so no map is copied.
  static const std::map<int, std::string> kNoBodies;
  std::string text;
  for (const auto& [location, name] : names.systems) {
    const auto bodies = names.bodies.find(location);
    text += SystemSection(grid, location, name,
                          bodies == names.bodies.end() ? kNoBodies : bodies->second);
  }
  return text;
}

// Naming this one flag replaces the formatter's default set: literal and multi-line strings are
// off, so a line break comes out as an escape on a single line, while letters beyond ASCII stay
// readable.
std::string TomlString(std::string_view text) {
  std::ostringstream out;
  out << toml::toml_formatter{toml::value<std::string>{std::string(text)},
                              toml::format_flags::allow_unicode_strings};
  return out.str();
}

}  // namespace sw::campaign
