#include "app/web/screen_keys.h"

#include <algorithm>
#include <cctype>

namespace sw {

namespace {

constexpr std::size_t kLabelWords = 4;  // a key's word is among the first few after it
constexpr std::size_t kLabelLength = 12;

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return IsUpper(c) || IsLower(c);
}
char Upper(char c) {
  return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
// A character that can stand for a key in brackets or quotes: printable and not a blank.
bool IsKeyCharacter(char c) {
  return c > ' ' && c < 127;
}
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The letters of a word, without the punctuation around it.
std::string_view Letters(std::string_view word) {
  while (!word.empty() && !IsLetter(word.front())) word.remove_prefix(1);
  while (!word.empty() && !IsLetter(word.back())) word.remove_suffix(1);
  return word;
}

// The word that names the option after a bracketed key: the first of the next few words that is
// written in capitals ("[D] Sector DATA" is "DATA"), else the first word ("[X] eXit").
std::string Mnemonic(std::string_view rest) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < kLabelWords && at < rest.size()) {
    while (at < rest.size() && rest[at] == ' ') ++at;
    if (at >= rest.size() || rest[at] == '[') break;  // the next option
    const std::size_t end = std::min(rest.find(' ', at), rest.size());
    words.push_back(rest.substr(at, end - at));
    at = end;
  }
  for (std::string_view word : words) {
    const std::string_view letters = Letters(word);
    if (letters.size() >= 2 && std::all_of(letters.begin(), letters.end(), IsUpper)) {
      return std::string(letters.substr(0, kLabelLength));
    }
  }
  return words.empty() ? std::string()
                       : std::string(Letters(words.front()).substr(0, kLabelLength));
}

class Collector {
 public:
  void Add(char key, std::string label = {}) {
    key = Upper(key);
    const bool known = std::any_of(asked_.keys.begin(), asked_.keys.end(),
                                   [key](const ScreenKey& k) { return k.key == key; });
    if (!known) asked_.keys.push_back({key, std::move(label)});
  }
  void AddRange(char from, char to) {
    for (char c = from; c <= to; ++c) Add(c);
  }
  void Typing() { asked_.typing = true; }
  AskedKeys Take() { return std::move(asked_); }

 private:
  AskedKeys asked_;
};

// "[K] WORD", "K:Word" and "\"K\"" anywhere in the line.
void MarkedKeys(std::string_view line, Collector& keys) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool wordStart = i == 0 || line[i - 1] == ' ';
    if (line[i] == '[' && i + 2 < line.size() && line[i + 2] == ']' &&
        IsKeyCharacter(line[i + 1]) && (i + 3 == line.size() || line[i + 3] == ' ')) {
      keys.Add(line[i + 1], Mnemonic(line.substr(i + 3)));
    } else if (wordStart && (IsUpper(line[i]) || IsDigit(line[i])) && i + 2 < line.size() &&
               line[i + 1] == ':' && IsLetter(line[i + 2])) {
      const std::size_t end = std::min(line.find(' ', i), line.size());
      keys.Add(line[i], std::string(line.substr(i + 2, std::min(end - i - 2, kLabelLength))));
    } else if (line[i] == '"' && i + 2 < line.size() && line[i + 2] == '"' &&
               IsKeyCharacter(line[i + 1]) && line[i + 1] != '"') {
      keys.Add(line[i + 1]);
    }
  }
}

// "1 to 9", "A to H": every key of the range.
void KeyRanges(std::string_view line, Collector& keys) {
  for (std::size_t at = line.find(" to "); at != std::string_view::npos;
       at = line.find(" to ", at + 1)) {
    if (at == 0 || at + 4 >= line.size()) continue;
    const char from = line[at - 1], to = line[at + 4];
    const bool alone =
        (at < 2 || !std::isalnum(static_cast<unsigned char>(line[at - 2]))) &&
        (at + 5 >= line.size() || !std::isalnum(static_cast<unsigned char>(line[at + 5])));
    const bool digits = IsDigit(from) && IsDigit(to), letters = IsUpper(from) && IsUpper(to);
    if (alone && (digits || letters) && from < to) keys.AddRange(from, to);
  }
}

// A question to answer with Y or N: "(Y/N)", "[y/n]", "Press \"Y\"", or a line ending in "?".
bool AsksYesOrNo(std::string_view line) {
  return Contains(line, "Y/N") || Contains(line, "y/n") || Contains(line, "\"Y\"") ||
         (!line.empty() && line.back() == '?');
}

// "Enter File Name", "Please enter your security code" (but not "use ENTER to select": the key).
bool AsksForText(std::string_view line) {
  for (std::size_t at = line.find("nter "); at != std::string_view::npos;
       at = line.find("nter ", at + 1)) {
    if (at == 0 || (line[at - 1] != 'E' && line[at - 1] != 'e')) continue;
    if (at >= 2 && IsLetter(line[at - 2])) continue;  // part of a longer word
    if (at + 5 < line.size() && IsLetter(line[at + 5])) return true;
  }
  return false;
}

}  // namespace

AskedKeys KeysAskedBy(std::string_view screenText) {
  Collector keys;
  bool yesOrNo = false;
  while (!screenText.empty()) {
    const std::size_t end = std::min(screenText.find('\n'), screenText.size());
    std::string_view line = screenText.substr(0, end);
    screenText.remove_prefix(std::min(end + 1, screenText.size()));
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    MarkedKeys(line, keys);
    KeyRanges(line, keys);
    if (Contains(line, "digits")) keys.AddRange('0', '9');
    yesOrNo = yesOrNo || AsksYesOrNo(line);
    if (AsksForText(line)) keys.Typing();
  }
  if (yesOrNo) {
    keys.Add('Y');
    keys.Add('N');
  }
  return keys.Take();
}

std::string PageKeyList(const AskedKeys& asked) {
  std::string list = asked.typing ? "typing\n" : "";
  for (const ScreenKey& key : asked.keys) {
    list += key.key;
    list += '\t';
    list += key.label;
    list += '\n';
  }
  return list;
}

}  // namespace sw
