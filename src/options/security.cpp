// Security levels and the code word that guards them.
#include <string>

#include "console/console.h"
#include "console/help_viewer.h"
#include "model/program_state.h"
#include "model/security.h"
#include "options/options.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

namespace sw {

namespace {

constexpr int kPasswordShowMs = 2000;

// Printed as they stand, in level order. The wording is not derived from kSecurityGates, so moving
// a gate to another level means changing the text here as well.
constexpr std::string_view kLevelLines[] = {
    "[0] No security in use, this menu is accessible without password",
    "[1] All other options available but this menu inaccesible without password",
    "[2] As 1, and system editing / saving prohibited, no ZOOM on restricted systems",
    "[3] As 2, and system generation prohibited",
    "[4] As 3, and all ZOOM and DATA options prohibited",
};

// Accepts the characters "0" to "4"; the upper end follows kHighestSecurityLevel.
bool IsLevelDigit(char key) {
  return key >= '0' && key <= '0' + kHighestSecurityLevel;
}

}  // namespace

void ReadCodeWord(ProgramState& state) {
  TextConsole& console = state.pc.console;
  // Starts from an empty word, since the keys below are appended to whatever is there.
  state.enteredCode = "";
  for (;;) {
    GetKey(state);
    // The cast keeps character codes above 127 from turning negative where char is signed.
    const bool enter = static_cast<unsigned char>(state.lastKey) == kKeyEnter;
    if (!enter) {
      char key = state.lastKey;
      // A new code word and a later attempt both pass through here, so case does not matter when
      // they are compared: "Sol" and "SOL" are both kept as "SOL".
      if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
      state.enteredCode.Append(std::string(1, key));
    }
    // Every key echoes the same mark, so the screen never shows the word or its letters.
    console.Write("*");
    if (enter) return;
  }
}

void SecurityMenu(ProgramState& state) {
  TextConsole& console = state.pc.console;
  ShowScreenHeader(state);
  if (state.securityLevel >= kSecurityMenuLocked) {
    console.WriteLine("Please enter your security code");
  } else {
    console.WriteLine("Enter a code word or phrase, maximum 20 characters");
  }
  ReadCodeWord(state);
  // At level 0 the comparison is skipped and whatever was typed is accepted. A wrong word at a
  // higher level returns before the code word or the level is touched.
  if (state.securityLevel >= kSecurityMenuLocked && state.enteredCode != state.codeWord) {
    console.WriteLine(
        "\n\rSORRY - WRONG CODE WORD\n\rPress any key to continue\n\rHave a nice day!");
    GetKey(state);
    return;
  }
  // Only changes something at level 0; above that the entry has just matched the stored word. To
  // choose another word, the level must first be set to 0 and the menu opened again.
  state.codeWord = state.enteredCode.str();

  // Repeats until a level digit is typed, so there is no way out of this step without choosing a
  // level.
  do {
    ShowScreenHeader(state);
    console.WriteLine("Please choose new security level:\n\r");
    for (std::string_view line : kLevelLines) console.WriteLine(line);
    console.WriteLine(
        "    At security levels 2 and above the password is needed to end the program");
    console.WriteLine("\n\r[H] HELP");
    GetKey(state);
    if (state.lastKey == 'H') {
      ShowHelp(state, "SECURE MENU", " 01234");
      // Overwrites the key left from the help, so that a digit pressed there cannot be taken as
      // the chosen level.
      state.lastKey = ' ';
    }
  } while (!IsLevelDigit(state.lastKey));
  // The loop lets only "0" to "4" through, so the result is 0 to 4.
  state.securityLevel = state.lastKey - '0';

  console.Write("\n\rSecurity Level ");
  console.Write(std::to_string(state.securityLevel));
  console.WriteLine(" set: have a nice day.\n\rThe Computer is YOUR friend");
  console.WriteLine("Press \"P\" to see your password again, any other key to exit");
  GetKey(state);
  if (state.lastKey == 'P') {
    console.Write("\n\rThe password is >>");
    console.Write(state.codeWord.str());
    console.WriteLine("<<");
    // Keeps the word on the screen for two seconds, without waiting for a key, before control goes
    // back to the caller.
    state.pc.clock.Delay(kPasswordShowMs);
  }
}

}  // namespace sw
