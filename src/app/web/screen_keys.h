// The keys a screen asks for, read from its text as a user reads them, for the page's row of key
// buttons (so that a phone needs no system keyboard): "[G] GENERATE new sector" and "M:Map" offer
// a key, "Press \"Y\"", "(Y/N)" and a question offer Y and N, "1 to 9", "A to H" and "digits"
// offer those keys, and a prompt to enter something asks for typing. Nothing here knows the
// program's menus: a screen that says none of this asks for no key in particular.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw {

struct ScreenKey {
  char key;           // the character typed (letters in upper case)
  std::string label;  // the word the screen gives it ("GENERATE", "Map"), or ""
  bool operator==(const ScreenKey&) const = default;
};

struct AskedKeys {
  std::vector<ScreenKey> keys;  // in the order the screen shows them, each once
  bool typing = false;          // the screen asks for text: a name, a code word, a number
  bool operator==(const AskedKeys&) const = default;
};

// What the screen's text (rows separated by '\n') asks for.
AskedKeys KeysAskedBy(std::string_view screenText);

// The page's form of it: a line "typing" when asked to type, then a line for each key, its
// character and its label separated by a tab.
std::string PageKeyList(const AskedKeys& asked);

}  // namespace sw
