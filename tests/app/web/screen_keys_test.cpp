/*
 * Checks that the keys a screen asks for can be found from its text alone. ScreenAfter plays a key
 * script through the headless program and returns the last screen, KeysAskedBy picks the keys and
 * their words out of it and tells whether text is to be typed, and PageKeyList writes the result
 * as lines for the page. Some tests pass text directly, to separate real cues from what only
 * resembles them.
 */
#include "app/web/screen_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/headless_host.h"
#include "model/program_state.h"
#include "platform/pc.h"
#include "scratch_folder.h"
#include "shell/program.h"

namespace sw {
namespace {

// The program's screen (as text) after a key script, run headless.
std::string ScreenAfter(std::string_view keys,
                        const std::vector<std::string>& args = {"C", "P", "T"}) {
  const ScratchFolder scratch("sw_screen_keys");
  HeadlessOptions options;
  const KeyScriptParse parse = ParseKeyScript(keys);
  // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function has
  // to return a string.
  EXPECT_TRUE(parse.ok) << parse.error.message;
  options.script = parse.script;
  options.screensDirectory = scratch.path().string();
  options.programArgs = args;
  options.dataDirectories = {STELLWRIGHT_SOURCE_DATA_DIR};
  std::ostringstream err;
  EXPECT_EQ(RunHeadless(options, RunProgram, err), 0) << err.str();
  // The run leaves its last screen in this file, in the directory given above.
  std::ifstream in(scratch.path() / "final.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Keys(const AskedKeys& asked) {
  std::string keys;
  for (const ScreenKey& key : asked.keys) keys += key.key;
  return keys;
}

TEST(ScreenKeys, TheProgramsScreensAskForTheirKeys) {
  const struct {
    const char* what;
    const char* keys;
    std::vector<std::string> args;
    // The keys in the order KeysAskedBy gives them. Typing can go with keys or stand alone: the
    // coordinates question takes digits while the selection's letters are still on the screen, but
    // a file name asks for no key at all.
    std::string asked;
    bool typing;
  } cases[] = {
      {"main menu", "", {"C", "P", "T"}, "GSLVZEDTROQIH", false},
      {"quit question", "Q", {"C", "P", "T"}, "GSLVZEDTROQIHYN", false},
      {"graphics question", "", {"P", "T"}, "X", false},
      // The questions before it are still on the screen.
      {"printer question", " C", {"T"}, "XNY", false},
      {"file name", "L", {"C", "P", "T"}, "", true},
      {"code word", "OS", {"C", "P", "T"}, "", true},
      {"security levels", "OSABC{Enter}", {"C", "P", "T"}, "01234H", false},
      {"system selection", "LSAMPLE{Enter}{Enter}ZZ", {"C", "P", "T"}, "SMCXH", false},
      {"coordinates", "LSAMPLE{Enter}{Enter}ZZC", {"C", "P", "T"}, "SMCXH0123456789", true},
      {"zoom screen", "LSAMPLE{Enter}{Enter}ZZC43{Enter}", {"C", "P", "T"}, "MDX", false},
      {"data menu", "LSAMPLE{Enter}{Enter}D", {"C", "P", "T"}, "BPADVXH", false},
  };
  for (const auto& c : cases) {
    const AskedKeys asked = KeysAskedBy(ScreenAfter(c.keys, c.args));
    EXPECT_EQ(Keys(asked), c.asked) << c.what;
    EXPECT_EQ(asked.typing, c.typing) << c.what;
  }
}

TEST(ScreenKeys, KeysAreNamedByTheWordTheScreenGivesThem) {
  const AskedKeys menu = KeysAskedBy(ScreenAfter(""));
  std::string labels;
  for (const ScreenKey& key : menu.keys) labels += key.label + " ";
  EXPECT_EQ(labels,
            "GENERATE SAVE LOAD VIEW ZOOM EDIT DATA TUTORIAL ROLLING OPTIONS QUIT INFORMATION "
            "HELP ");
  // The word keeps the screen's own capitals, and the key need not be its first letter, as in
  // eXit.
  const AskedKeys zoom = KeysAskedBy("             M:Map D:Data     X:eXit\n");
  EXPECT_EQ(zoom.keys, (std::vector<ScreenKey>{{'M', "Map"}, {'D', "Data"}, {'X', "eXit"}}));
}

TEST(ScreenKeys, SecurityLeavesTheForbiddenKeysOut) {
  // At level 4 the main menu writes "N/A" over G, S, Z, E and D.
  ProgramHooks hooks;
  // The level has to be set before the main menu is drawn, since the menu's text is what is
  // checked.
  hooks.started = [](ProgramState& state) { state.securityLevel = 4; };
  const ScratchFolder scratch("sw_screen_keys");
  HeadlessOptions options;
  options.screensDirectory = scratch.path().string();
  options.programArgs = {"C", "P", "T"};
  std::ostringstream err;
  // The options carry no key script, so the last screen is the main menu.
  RunHeadless(
      options, [&hooks](Pc& pc) { return RunProgramWith(pc, hooks); }, err);
  std::ifstream in(scratch.path() / "final.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The full menu gives GSLVZEDTROQIH; without G, S, Z, E and D that leaves these eight.
  EXPECT_EQ(Keys(KeysAskedBy(text)), "LVTROQIH");
}

TEST(ScreenKeys, TextWithoutCuesAsksForNothing) {
  // Among these are near misses: brackets, colons and equals signs that are part of the text, and
  // ENTER in capitals.
  const char* texts[] = {
      "",
      "Time is 9.05 hours on Monday, 3rd of April 1989\n",
      "Enter File Name in format [d:]filename {without any extension} \n",  // typing, no key
      "       use ENTER to select or exit\n",
      "[edited or generated sector] [Epson-compatible] [Earth = 1]\n",
      "Pressure: 0.000 [Earth = 1]  g =0.0710 = G5\n",
  };
  for (const char* text : texts) EXPECT_EQ(Keys(KeysAskedBy(text)), "") << text;
  // Asking for a file name calls for typing though it names no key; being told to use ENTER does
  // not.
  EXPECT_TRUE(KeysAskedBy(texts[2]).typing);
  EXPECT_FALSE(KeysAskedBy(texts[3]).typing);
}

TEST(ScreenKeys, ThePageListsTypingThenEachKeyAndItsWord) {
  AskedKeys asked{{{'G', "GENERATE"}, {'Y', ""}}, true};
  // The tab is written even when a key has no word, so every key line splits in the same way.
  EXPECT_EQ(PageKeyList(asked), "typing\nG\tGENERATE\nY\t\n");
  EXPECT_EQ(PageKeyList({}), "");
}

}  // namespace
}  // namespace sw
