// Key scripts: the keys a headless run types, with pauses and screenshots between them.
//
// Printable ASCII characters stand for themselves. Named keys and commands stand in braces, their
// names in any case: {Enter} {Esc} {Tab} {Backspace} {Space} {Up} {Down} {Left} {Right} {Home}
// {End} {PgUp} {PgDn} {Ins} {Del} {F1} .. {F10}; "{{" is a literal '{' and a '}' outside braces
// stands for itself. {Shot NAME} takes a screenshot, {Wait MS} lets MS milliseconds of virtual time
// pass before the keys after it are typed. Line breaks (CR and LF) are ignored between keys, so a
// long script can be wrapped over many lines; any other control character, and any byte outside
// ASCII, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sw {

// One step of a script.
struct ScriptKey {
  std::string bytes;  // what the keyboard receives for one keystroke: 1 byte, or ESC and a code
  bool operator==(const ScriptKey&) const = default;
};
struct ScriptShot {
  std::string name;  // file name without extension: letters, digits, '-', '_', '.'
  bool operator==(const ScriptShot&) const = default;
};
struct ScriptWait {
  std::int64_t ms = 0;
  bool operator==(const ScriptWait&) const = default;
};
using ScriptStep = std::variant<ScriptKey, ScriptShot, ScriptWait>;

struct KeyScript {
  std::vector<ScriptStep> steps;
};

struct KeyScriptError {
  std::size_t offset = 0;  // of the offending character, counted from 0
  std::string message;
};

struct KeyScriptParse {
  bool ok = false;
  KeyScript script;
  KeyScriptError error;
};

// The largest {Wait} accepted, in milliseconds (a little over eleven days).
inline constexpr std::int64_t kMaxScriptWaitMs = 999'999'999;

KeyScriptParse ParseKeyScript(std::string_view text);

// "character N (line L, column C)", all counted from 1, for the offset of an error in text.
std::string DescribeScriptPosition(std::string_view text, std::size_t offset);

}  // namespace sw
