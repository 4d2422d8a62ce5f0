/*
 * Turns the text of a key script into a list of steps in one pass from left to right.
 * ParseKeyScript looks at one character at a time and appends a key, shot or wait step, or stops
 * at the first error through Fail. Names in braces are lowered and looked up in kNamedKeys, after
 * the two commands have been tried. Error offsets count from the start of the whole text, so
 * DescribeScriptPosition can turn them into a line and column.
 */
#include "app/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/keyboard.h"

namespace sw {
namespace {

struct NamedKey {
  std::string_view name;
  char code;
  bool extended;  // ESC and code, as the PC's extended keys arrive
};

constexpr char kEscCode = static_cast<char>(kKeyEsc);

// Names must be in lower case here, because ParseKeyScript lowers the script's name before
// comparing. The array's size has to grow with each entry added.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"enter", static_cast<char>(kKeyEnter), false},
    {"esc", kEscCode, false},
    {"tab", static_cast<char>(kKeyTab), false},
    {"backspace", static_cast<char>(kKeyBackspace), false},
    {"space", ' ', false},
    {"up", kExtendedUp, true},
    {"down", kExtendedDown, true},
    {"left", kExtendedLeft, true},
    {"right", kExtendedRight, true},
    {"home", kExtendedHome, true},
    {"end", kExtendedEnd, true},
    {"pgup", kExtendedPageUp, true},
    {"pgdn", kExtendedPageDown, true},
    {"ins", kExtendedInsert, true},
    {"del", kExtendedDelete, true},
    {"f1", ExtendedFunctionKey(1), true},
    {"f2", ExtendedFunctionKey(2), true},
    {"f3", ExtendedFunctionKey(3), true},
    {"f4", ExtendedFunctionKey(4), true},
    {"f5", ExtendedFunctionKey(5), true},
    {"f6", ExtendedFunctionKey(6), true},
    {"f7", ExtendedFunctionKey(7), true},
    {"f8", ExtendedFunctionKey(8), true},
    {"f9", ExtendedFunctionKey(9), true},
    {"f10", ExtendedFunctionKey(10), true},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool IsShotNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Builds a fresh result, so ok stays false and the steps parsed before the error are dropped.
KeyScriptParse Fail(std::size_t offset, std::string message) {
  KeyScriptParse result;
  result.error = {offset, std::move(message)};
  return result;
}

}  // namespace

KeyScriptParse ParseKeyScript(std::string_view text) {
  KeyScriptParse result;
  std::vector<ScriptStep>& steps = result.script.steps;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Plain char may be signed; the range checks below need the value as 0 to 255.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (byte >= 0x80) return Fail(i, "not an ASCII character");
    if (byte < 0x20 || byte == 0x7f) return Fail(i, "control character (write keys like {Tab})");
    if (c != '{') {
      steps.push_back(ScriptKey{std::string(1, c)});
      ++i;
      continue;
    }
    // Tested before the named keys, so "{{Tab}" types the five characters {Tab} and not the Tab
    // key.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      steps.push_back(ScriptKey{"{"});
      i += 2;
      continue;
    }
    // A named key or a command: "{" NAME [blanks ARGUMENT] "}", all on one line.
    const std::size_t open = i;
    // The search also stops at another '{' or a line break, so "{Enter{Tab}" is reported at its
    // first brace instead of running on to a later '}'.
    const std::size_t close = text.find_first_of("}{\r\n", open + 1);
    if (close == std::string_view::npos || text[close] != '}') return Fail(open, "unclosed '{'");
    std::string_view inside = text.substr(open + 1, close - open - 1);
    while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
    // Without a blank, find gives npos, and min cuts that to the whole length.
    const std::size_t nameEnd = std::min(inside.find(' '), inside.size());
    const std::string name = Lower(inside.substr(0, nameEnd));
    std::size_t argStart = nameEnd;
    while (argStart < inside.size() && inside[argStart] == ' ') ++argStart;
    const std::string_view arg = inside.substr(argStart);
    // For "{Wait 5x}" at offset 0, the argument starts at 5 inside the braces and so at 6 in the
    // text; the bad 'x' is then reported at 7.
    const std::size_t argOffset = open + 1 + argStart;
    // Reached by "{}" and also by "{ Tab}", since blanks are trimmed only at the end.
    if (name.empty()) return Fail(open + 1, "missing key name after '{'");

    if (name == "shot") {
      if (arg.empty()) return Fail(argOffset, "{Shot} needs a name");
      // Together with the character check below, which has no slash, this keeps the name a plain
      // file name within the screenshot folder; ".." cannot occur.
      if (arg.front() == '.') return Fail(argOffset, "a screenshot name cannot begin with '.'");
      for (std::size_t k = 0; k < arg.size(); ++k) {
        if (!IsShotNameChar(arg[k]))
          return Fail(argOffset + k, "a screenshot name has only letters, digits, '-', '_', '.'");
      }
      steps.push_back(ScriptShot{std::string(arg)});
    } else if (name == "wait") {
      if (arg.empty()) return Fail(argOffset, "{Wait} needs a number of milliseconds");
      std::int64_t ms = 0;
      for (std::size_t k = 0; k < arg.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(arg[k])))
          return Fail(argOffset + k, "not a number of milliseconds");
        ms = ms * 10 + (arg[k] - '0');
        // Checked after every digit, so ms never gets near overflow however many digits follow.
        // Leading zeros do no harm.
        if (ms > kMaxScriptWaitMs) return Fail(argOffset, "wait too long");
      }
      steps.push_back(ScriptWait{ms});
    } else {
      const auto key = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                    [&](const NamedKey& k) { return k.name == name; });
      // The message quotes the name as the script spells it, not the lowered copy.
      if (key == kNamedKeys.end())
        return Fail(open + 1,
                    "unknown key name \"" + std::string(inside.substr(0, nameEnd)) + "\"");
      if (!arg.empty())
        return Fail(argOffset,
                    "{" + std::string(inside.substr(0, nameEnd)) + "} takes no argument");
      steps.push_back(
          ScriptKey{key->extended ? ExtendedKey(key->code) : std::string(1, key->code)});
    }
    i = close + 1;
  }
  result.ok = true;
  return result;
}

std::string DescribeScriptPosition(std::string_view text, std::size_t offset) {
  // An offset beyond the text is described as the place just after its last character.
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t k = 0; k < offset; ++k) {
    if (text[k] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "character " + std::to_string(offset + 1) + " (line " + std::to_string(line) +
         ", column " + std::to_string(column) + ")";
}

}  // namespace sw
