/*
 * Turns the TOML text of a campaign file into a Campaign and gathers messages about what in it
 * could not be used. ReadCampaignFile loads the bytes and hands them to ParseCampaign, which has
 * toml++ parse them, lets a Reader walk the tables, then checks the names and sorts the warnings
 * by line. A syntax error ends the read, while trouble with a single key or value becomes a
 * warning and the walk goes on. CheckAgainstSector is a separate step that needs a filled Campaign
 * and a grid; CampaignPathFor works on the path alone.
 */
#include "campaign/campaign_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "files/whole_file.h"

namespace sw::campaign {

namespace {

namespace fs = std::filesystem;

int LineOf(const toml::source_region& where) {
  return static_cast<int>(where.begin.line);
}

// Worded with the article, to stand after "found" in a message: "expected a string, found an
// integer".
std::string TypeWords(toml::node_type type) {
  switch (type) {
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a number";
    case toml::node_type::boolean:
      return "true or false";
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date and time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// A key of digits alone naming a number from 0 to `highest`.
bool IsNumberKey(std::string_view key, int highest, int& number) {
  // Two digits at most, so the sum below cannot overflow. "3" and "03" both give 3, which is why
  // Numbered has to look for a number given twice.
  if (key.empty() || key.size() > 2) return false;
  number = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  // `number` is set even when this is false: "18" against a highest of 17 leaves 18 in it, so
  // callers must test the result first.
  return number <= highest;
}

// Checks the form alone; whether a system lies there is left to CheckAgainstSector, which takes
// the three characters as digits without testing them again.
bool IsLocationKey(std::string_view key) {
  return key.size() == 3 &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Walks the parsed document into a Campaign, warning about what it leaves aside.
class Reader {
 public:
  // Keeps references to both arguments, so they must outlive the Reader; ParseCampaign uses it as
  // a temporary within one statement.
  Reader(const std::string& file, std::vector<Diagnostic>& warnings)
      : file_(file), warnings_(warnings) {}

  void Document(const toml::table& root, Campaign& campaign) {
    for (auto&& [key, node] : root) {
      const std::string_view name = key.str();
      if (name == "title") {
        campaign.title = Text(node, name, true);
      } else if (name == "summary") {
        campaign.summary = Text(node, name, false);
      } else if (name == "notes") {
        campaign.notes = Text(node, name, false);
      } else if (name == "gm") {
        campaign.gm = Text(node, name, false);
      } else if (name == "system") {
        Systems(node, campaign);
      } else {
        UnknownKey(key, name);
      }
    }
  }

 private:
  void Warn(int line, std::string message) {
    // Column 0: a warning points at a line as a whole. Only a syntax error carries a column.
    warnings_.push_back({file_, line, 0, std::move(message)});
  }

  void UnknownKey(const toml::key& key, std::string_view path) {
    Warn(LineOf(key.source()), std::string(path) + ": unknown key (left aside)");
  }

  void WrongType(const toml::node& node, std::string_view path, std::string_view expected) {
    Warn(LineOf(node.source()), std::string(path) + ": expected " + std::string(expected) +
                                    ", found " + TypeWords(node.type()) + " (left aside)");
  }

  // A string's text; "" with a warning for anything else. A one-line text reads a line break as
  // a space.
  std::string Text(const toml::node& node, std::string_view path, bool oneLine) {
    const auto* value = node.as_string();
    if (value == nullptr) {
      WrongType(node, path, "a string");
      return "";
    }
    std::string text = value->get();
    // Each character is replaced by itself, so "\r\n" becomes two spaces; however many breaks the
    // text holds, it gives one warning.
    if (oneLine && text.find_first_of("\r\n") != std::string::npos) {
      std::replace(text.begin(), text.end(), '\r', ' ');
      std::replace(text.begin(), text.end(), '\n', ' ');
      Warn(LineOf(node.source()),
           std::string(path) + ": a line break in a one-line text (read as a space)");
    }
    return text;
  }

  // Null after a warning when the node is no table, so callers just skip the entry without a
  // message of their own.
  const toml::table* Table(const toml::node& node, std::string_view path) {
    const toml::table* table = node.as_table();
    if (table == nullptr) WrongType(node, path, "a table");
    return table;
  }

  void Systems(const toml::node& node, Campaign& campaign) {
    const toml::table* systems = Table(node, "system");
    if (systems == nullptr) return;
    for (auto&& [key, value] : *systems) {
      const std::string path = "system." + std::string(key.str());
      if (!IsLocationKey(key.str())) {
        Warn(LineOf(key.source()),
             path + ": not a location code (the x, y and z digits, as \"043\"; left aside)");
        continue;
      }
      const toml::table* table = Table(value, path);
      if (table == nullptr) continue;
      // Made only once the key and the value have both passed, so a rejected entry leaves no
      // trace. TOML keys are unique and a code has a single spelling, so no test for a second
      // entry is needed here.
      SystemEntry& entry = campaign.systems[std::string(key.str())];
      entry.line = LineOf(table->source());
      // Later messages about this system use the entry's line, so a table without a position of
      // its own takes that of its key.
      if (entry.line == 0) entry.line = LineOf(key.source());
      System(*table, path, entry);
    }
  }

  void System(const toml::table& table, const std::string& path, SystemEntry& entry) {
    for (auto&& [key, node] : table) {
      const std::string_view name = key.str();
      // The full path goes along into each message: key "name" under "system.043" is reported as
      // "system.043.name".
      const std::string here = path + "." + std::string(name);
      if (name == "name") {
        entry.name = Text(node, here, true);
      } else if (name == "tags") {
        Tags(node, here, entry.tags);
      } else if (name == "summary") {
        entry.summary = Text(node, here, true);
      } else if (name == "notes") {
        entry.notes = Text(node, here, false);
      } else if (name == "gm") {
        entry.gm = Text(node, here, false);
      } else if (name == "players") {
        entry.players = Players(node, here);
      } else if (name == "body") {
        Bodies(node, here, entry);
      } else {
        UnknownKey(key, here);
      }
    }
  }

  void Tags(const toml::node& node, const std::string& path, std::vector<std::string>& tags) {
    const toml::array* array = node.as_array();
    if (array == nullptr) {
      WrongType(node, path, "an array of strings");
      return;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
      // The index counts the array's elements from 0, dropped ones included, so "tags[2]" is the
      // third as written in the file.
      std::string tag = Text((*array)[i], path + "[" + std::to_string(i) + "]", true);
      // Text gives "" for an element that is no string, so this drops those along with the tags
      // left empty in the file.
      if (!tag.empty()) tags.push_back(std::move(tag));
    }
  }

  // A `players` key that is present gives one of its three values or Unreadable, not NotGiven. The
  // difference matters: KnowledgeOf may survey a system whose value is missing, but holds back one
  // whose value is misspelt. The comparison is exact, so "Charted" with a capital is Unreadable.
  PlayersSetting Players(const toml::node& node, const std::string& path) {
    if (const auto* value = node.as_string()) {
      const std::string& text = value->get();
      if (text == "unknown") return PlayersSetting::Unknown;
      if (text == "charted") return PlayersSetting::Charted;
      if (text == "surveyed") return PlayersSetting::Surveyed;
      Warn(LineOf(node.source()), path + ": \"" + text +
                                      "\" is not \"unknown\", \"charted\" or \"surveyed\"; the "
                                      "players' edition leaves the system out");
    } else {
      Warn(LineOf(node.source()), path +
                                      ": expected \"unknown\", \"charted\" or \"surveyed\", "
                                      "found " +
                                      TypeWords(node.type()) +
                                      "; the players' edition leaves the system out");
    }
    return PlayersSetting::Unreadable;
  }

  // The entries of a table keyed by numbers 0 to `highest` (a system's bodies, a body's moons):
  // `what` names a number in the messages ("slot", "moon"), `notA` what a key that is none is
  // not. Each entry's keys go to `read`.
  template <typename Entry, typename Read>
  void Numbered(const toml::node& node, const std::string& path, int highest, std::string_view what,
                std::string_view notA, std::map<int, Entry>& entries, Read read) {
    const toml::table* numbered = Table(node, path);
    if (numbered == nullptr) return;
    for (auto&& [key, value] : *numbered) {
      const std::string here = path + "." + std::string(key.str());
      int number = 0;
      if (!IsNumberKey(key.str(), highest, number)) {
        // `notA` comes with an opened parenthesis that this text closes, so a new caller's words
        // must open one too.
        Warn(LineOf(key.source()), here + ": not " + std::string(notA) + "; left aside)");
        continue;
      }
      const toml::table* table = Table(value, here);
      if (table == nullptr) continue;
      // Tested after the value has proved to be a table, so a "03" that holds something else does
      // not take the number from "3". toml++ walks a table in the order of its keys, not of the
      // lines: with both given, "03" comes first and is kept, wherever it stands in the file.
      if (entries.count(number) != 0) {
        Warn(LineOf(key.source()), here + ": " + std::string(what) + " " + std::to_string(number) +
                                       " is given twice (this one left aside)");
        continue;
      }
      Entry& entry = entries[number];
      entry.line = LineOf(table->source());
      for (auto&& [entryKey, entryNode] : *table) {
        // `read` gets the path down to the field, as "system.043.body.3.name", ready for a
        // message.
        read(entryKey, entryNode, here + "." + std::string(entryKey.str()), entry);
      }
    }
  }

  void Bodies(const toml::node& node, const std::string& path, SystemEntry& system) {
    // kOrbitCount is the highest slot rather than the number of slots, since slot 0, the centre,
    // counts as a body too.
    Numbered(node, path, kOrbitCount, "slot", "a slot (0 the centre, 1 to 17 the orbits",
             system.bodies,
             [this](const toml::key& key, const toml::node& value, const std::string& field,
                    BodyEntry& body) {
               // Taken before Texts, which would return false for it and have it reported as an
               // unknown key.
               if (key.str() == "moon") {
                 Moons(value, field, body);
               } else if (!Texts(key, value, field, body)) {
                 UnknownKey(key, field);
               }
             });
  }

  void Moons(const toml::node& node, const std::string& path, BodyEntry& body) {
    Numbered(node, path, kHighestMoonIndex, "moon",
             "a moon's index (0 to 20, as the JSON report gives it", body.moons,
             [this](const toml::key& key, const toml::node& value, const std::string& field,
                    MoonEntry& moon) {
               // A "moon" table inside a moon ends up here as an unknown key, so the nesting stops
               // at one level.
               if (!Texts(key, value, field, moon)) UnknownKey(key, field);
             });
  }

  // name, notes and gm of a body or a moon; false for another key.
  template <typename Entry>
  bool Texts(const toml::key& key, const toml::node& node, const std::string& path, Entry& entry) {
    if (key.str() == "name") {
      entry.name = Text(node, path, true);
    } else if (key.str() == "notes") {
      entry.notes = Text(node, path, false);
    } else if (key.str() == "gm") {
      entry.gm = Text(node, path, false);
    } else {
      return false;
    }
    return true;
  }

  // References, not copies: warnings go straight into the caller's list, in the order of the walk.
  const std::string& file_;
  std::vector<Diagnostic>& warnings_;
};

// A name given before: where, in the words of a message.
struct NameUse {
  std::string name;
  int line;
  std::string path;   // "system.043.name"
  std::string owner;  // "system 043", "body 3 of system 043"
};

// A warning for each name given a second time (letter case aside), at the later line.
void WarnDuplicates(std::vector<NameUse> uses, const std::string& file,
                    std::vector<Diagnostic>& warnings) {
  // The uses come in the campaign's order, by location or slot; sorting makes the first one in the
  // file the owner of the name and the later ones the repeats.
  std::stable_sort(uses.begin(), uses.end(),
                   [](const NameUse& a, const NameUse& b) { return a.line < b.line; });
  // Points into `uses`, which is this function's own copy and must not grow or be sorted again
  // from here on.
  std::map<std::string, const NameUse*> first;
  for (const NameUse& use : uses) {
    const auto [found, added] = first.emplace(FoldedName(use.name), &use);
    if (added) continue;
    const NameUse& earlier = *found->second;
    warnings.push_back({file, use.line, 0,
                        use.path + ": \"" + use.name + "\" is already the name of " +
                            earlier.owner + " (line " + std::to_string(earlier.line) + ")"});
  }
}

// System names are compared across the whole campaign, but bodies and moons only within their own
// system, where they share one list: a moon may clash with a body, while two systems may each have
// a body of the same name. Entries without a name are skipped, or they would all clash on "".
void CheckNames(const Campaign& campaign, const std::string& file,
                std::vector<Diagnostic>& warnings) {
  std::vector<NameUse> systems;
  for (const auto& [location, system] : campaign.systems) {
    const std::string path = "system." + location;
    if (!system.name.empty()) {
      // The line is that of the entry, not of its name key.
      systems.push_back({system.name, system.line, path + ".name", "system " + location});
    }
    std::vector<NameUse> bodies;
    for (const auto& [slot, body] : system.bodies) {
      const std::string bodyPath = path + ".body." + std::to_string(slot);
      const std::string bodyOwner = "body " + std::to_string(slot) + " of system " + location;
      if (!body.name.empty()) {
        bodies.push_back({body.name, body.line, bodyPath + ".name", bodyOwner});
      }
      for (const auto& [index, moon] : body.moons) {
        if (moon.name.empty()) continue;
        bodies.push_back({moon.name, moon.line,
                          bodyPath + ".moon." + std::to_string(index) + ".name",
                          "moon " + std::to_string(index) + " of " + bodyOwner});
      }
    }
    WarnDuplicates(std::move(bodies), file, warnings);
  }
  WarnDuplicates(std::move(systems), file, warnings);
}

void SortByLine(std::vector<Diagnostic>& warnings) {
  std::stable_sort(warnings.begin(), warnings.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
}

}  // namespace

std::string Diagnostic::Text() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line);
  // A column means nothing without its line, so it is left out when the line is 0.
  if (line > 0 && column > 0) text += ":" + std::to_string(column);
  return text + ": " + message;
}

CampaignRead ParseCampaign(std::string_view text, const std::string& file) {
  CampaignRead read;
  toml::table root;
  try {
    // toml++ reports a syntax error by throwing; nothing has been put into the campaign by then,
    // so it is returned empty.
    root = toml::parse(text, std::string_view(file));
  } catch (const toml::parse_error& error) {
    read.outcome = ReadOutcome::BadSyntax;
    const toml::source_position& at = error.source().begin;
    read.error = {file, static_cast<int>(at.line), static_cast<int>(at.column),
                  std::string(error.description())};
    return read;
  }
  // The order matters: the names can be checked only once the campaign is filled, and the sort
  // comes last to merge the warnings of both steps.
  Reader(file, read.warnings).Document(root, read.campaign);
  CheckNames(read.campaign, file, read.warnings);
  SortByLine(read.warnings);
  return read;
}

CampaignRead ReadCampaignFile(const std::string& path) {
  CampaignRead read;
  std::error_code ec;
  // With an error code this overload does not throw; a failure shows in the status, which is
  // tested next.
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    read.outcome = ReadOutcome::NotFound;
    read.error = {path, 0, 0, "no such file"};
    return read;
  }
  if (fs::is_directory(status)) {
    read.outcome = ReadOutcome::Unreadable;
    read.error = {path, 0, 0, "a folder, not a campaign file"};
    return read;
  }
  // Cleared so that a value left by some earlier call is not given as the reason; if it is still 0
  // after a failure, the message falls back to "read error".
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    read.outcome = ReadOutcome::Unreadable;
    read.error = {path, 0, 0, errno != 0 ? DescribeError(errno) : "read error"};
    return read;
  }
  read = ParseCampaign(text, path);
  // Moved in last: the parser reads `text` through a view, and the assignment above replaces the
  // whole result. The bytes are therefore kept after a syntax error too.
  read.text = std::move(text);
  return read;
}

std::vector<Diagnostic> CheckAgainstSector(const Campaign& campaign, const SectorGrid& grid,
                                           const std::string& file) {
  std::vector<Diagnostic> warnings;
  for (const auto& [location, system] : campaign.systems) {
    // Relies on keys of three digits, as the Reader lets through: "043" gives x 0, y 4, z 3. x and
    // y pick the cell, and z is then compared with the record's.
    const int x = location[0] - '0', y = location[1] - '0', z = location[2] - '0';
    const std::string path = "system." + location;
    if (!IsSystemPresent(grid, x, y)) {
      warnings.push_back({file, system.line, 0,
                          path + ": the sector holds no system at " + location.substr(0, 2)});
      // One warning covers a misplaced system; its bodies are not checked against an empty cell
      // or, below, against a system at another z.
      continue;
    }
    const SystemRecord& record = grid.At(x, y);
    if (RecordZ(record) != z) {
      warnings.push_back({file, system.line, 0,
                          path + ": no system at " + location + " (the system at " +
                              location.substr(0, 2) + " lies at z " +
                              std::to_string(RecordZ(record)) + ")"});
      continue;
    }
    for (const auto& [slot, body] : system.bodies) {
      if (SlotHoldsBody(record, slot)) continue;
      warnings.push_back(
          {file, body.line, 0,
           path + ".body." + std::to_string(slot) + ": " +
               (slot == 0 ? std::string("the centre") : "orbit " + std::to_string(slot)) +
               " of system " + location + " holds nothing"});
    }
  }
  SortByLine(warnings);
  return warnings;
}

std::string CampaignPathFor(const std::string& sectorPath) {
  const fs::path path(sectorPath);
  std::string name = path.filename().string();
  // More than four characters are asked for, so a file named just ".SEC" keeps its name and gets
  // the ending added. "ALPHA.SEC" becomes "ALPHA.campaign.toml".
  if (name.size() > 4 && FoldedName(name.substr(name.size() - 4)) == ".sec") {
    name.resize(name.size() - 4);
  }
  return (path.parent_path() / (name + ".campaign.toml")).string();
}

}  // namespace sw::campaign
