// The whole program, headless, driven by long random key scripts: it must never crash (the
// sanitizers watch), never hang (virtual time is bounded), and never corrupt the sector in
// memory (saving it and loading it back gives the same records).
//
// SW_SOAK_SEEDS (default 20), SW_SOAK_KEYS (keys per seed, default 500) and SW_SOAK_FIRST_SEED
// (default 1) set the size of the run, e.g. SW_SOAK_SEEDS=100 SW_SOAK_KEYS=1000 for a long one.
// SW_SOAK_SCRIPTS=DIR writes each seed's script to DIR/seedN.keys, to replay it with
// `stellwright --headless --script DIR/seedN.keys C P T`; SW_SOAK_VERBOSE=1 prints each outcome.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/headless_host.h"
#include "app/key_script.h"
#include "hardening/hardening_fixture.h"
#include "shell/program.h"
#include "storage/sector_file_format.h"

namespace sw::hardening {
namespace {

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// The bytes that a key script types, one after the other.
std::string TypedBytes(const std::string& script) {
  std::string bytes;
  for (const ScriptStep& step : ParseKeyScript(script).script.steps) {
    if (const auto* key = std::get_if<ScriptKey>(&step)) bytes += key->bytes;
  }
  return bytes;
}

// A random key script of keyCount keystrokes, weighted towards what the menus take. No {Wait}:
// every key is there when the program looks, so demonstrations and tours end at the next key. A
// quit is never confirmed, so that the run uses all its keys.
std::string RandomScript(std::uint32_t seed, int keyCount) {
  std::mt19937 random(seed);
  struct Choice {
    int weight;
    std::vector<std::string> keys;
  };
  const std::vector<Choice> choices = {
      {30, {"G", "S", "L", "V", "Z", "E", "D", "T", "R", "O", "Q", "I", "H"}},
      {14, {"X", "P", "M", "C", "A", "B", "U", "F", "K", "W", "#", "?"}},
      {12, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {14, {"{Enter}"}},
      {6, {"{Esc}"}},
      {10, {"{Up}", "{Down}", "{Left}", "{Right}"}},
      {8, {"Y", "N"}},
      {3, {" ", "{Backspace}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{F1}"}},
      {3, {"a", "z", "*", "(", "!", "-", "."}},
      // Answers that the line prompts (page length, file names, coordinates) accept, so that a
      // run does not spend itself typing into one prompt.
      {4, {"66{Enter}Y", "45{Enter}", "SOAK{Enter}", "X{Enter}", "00{Enter}", "{Enter}Y"}},
  };
  int total = 0;
  for (const Choice& c : choices) total += c.weight;
  std::string script;
  char lastTyped = 0;
  std::map<std::string, std::string> bytesOf;  // each key's bytes, parsed once
  for (int typed = 0; typed < keyCount;) {
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
    const Choice* choice = &choices.front();
    for (const Choice& c : choices) {
      if (pick < c.weight) {
        choice = &c;
        break;
      }
      pick -= c.weight;
    }
    std::string key =
        choice
            ->keys[std::uniform_int_distribution<std::size_t>(0, choice->keys.size() - 1)(random)];
    // Never a Y right after a Q, also not after the Q that ends {PgDn} (ESC and Q): after a
    // lone {Esc} the main menu takes that ESC, and the Q comes to it as a key of its own.
    auto bytes = [&bytesOf](const std::string& k) -> const std::string& {
      auto it = bytesOf.find(k);
      return it != bytesOf.end() ? it->second : bytesOf.emplace(k, TypedBytes(k)).first->second;
    };
    const char first = bytes(key).front();
    if ((lastTyped == 'Q' || lastTyped == 'q') && (first == 'Y' || first == 'y')) key = "N";
    lastTyped = bytes(key).back();
    script += key;
    // Keystrokes: a name in braces is one, so is every other character.
    for (std::size_t at = 0; at < key.size(); ++typed) {
      at = key[at] == '{' ? key.find('}', at) + 1 : at + 1;
    }
  }
  return script;
}

class Soak : public HardeningTest {};

// The scripts never confirm a quit: no Y is typed right after a Q, whichever keys the two bytes
// come from (seed 971 of a thousand-key run once typed {Esc}{PgDn}Y and ended early).
TEST(SoakScripts, NeverTypeYRightAfterQ) {
  std::vector<std::uint32_t> seeds = {971};
  for (std::uint32_t seed = 1; seed <= 100; ++seed) seeds.push_back(seed);
  for (const std::uint32_t seed : seeds) {
    const std::string bytes = TypedBytes(RandomScript(seed, 1000));
    for (std::size_t i = 1; i < bytes.size(); ++i) {
      const bool quit = bytes[i - 1] == 'Q' || bytes[i - 1] == 'q';
      ASSERT_FALSE(quit && (bytes[i] == 'Y' || bytes[i] == 'y')) << "seed " << seed << " at " << i;
    }
  }
}

TEST_F(Soak, RandomKeysNeverCrashHangOrCorruptTheSector) {
  const int seeds = EnvInt("SW_SOAK_SEEDS", 20);
  const int keys = EnvInt("SW_SOAK_KEYS", 500);
  const int firstSeed = EnvInt("SW_SOAK_FIRST_SEED", 1);
  for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    const std::string script = RandomScript(static_cast<std::uint32_t>(seed), keys);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", script: " + script);
    if (const char* folder = std::getenv("SW_SOAK_SCRIPTS"); folder != nullptr) {
      std::ofstream(std::string(folder) + "/seed" + std::to_string(seed) + ".keys") << script;
    }
    KeyScriptParse parse = ParseKeyScript(script);
    ASSERT_TRUE(parse.ok) << parse.error.message;

    HeadlessOptions options;
    options.script = std::move(parse.script);
    options.maxSeconds = 24 * 3600;
    options.printerPath = (dir / "LPT1.PRN").string();
    // Mostly with the start-up questions answered by switches; now and then without.
    if (seed % 4 != 0) options.programArgs = {"C", "P", "T"};

    bool ended = false;
    SectorGrid finalGrid;
    int finalCount = 0;
    std::ostringstream err;
    const int code = RunHeadless(
        options,
        [&](Pc& machine) {
          machine.disk.SetCurrentDirectory(dir.string());
          ProgramState running(machine);
          try {
            if (StartUp(running)) MainLoop(running);
          } catch (const ProgramEnd&) {
            finalGrid = running.grid;
            finalCount = running.systemCount;
            ended = true;
            throw;
          }
          finalGrid = running.grid;
          finalCount = running.systemCount;
          ended = true;
          return 0;
        },
        err);

    ASSERT_TRUE(ended) << err.str();
    if (std::getenv("SW_SOAK_VERBOSE") != nullptr) {
      std::printf("seed %d: exit %d, %d systems counted, %d in the grid %s\n", seed, code,
                  finalCount, CountSystems(finalGrid), err.str().c_str());
    }
    ASSERT_EQ(code, kExitOk) << err.str();
    EXPECT_EQ(err.str().find("ended before the key script did"), std::string::npos) << err.str();
    // Only generation and loading count the systems (the editor adds and deletes without
    // recounting), so the count is a number of cells, not necessarily the occupied ones.
    EXPECT_GE(finalCount, 0);
    EXPECT_LE(finalCount, kSectorSize * kSectorSize);

    // What is in memory survives a save and a load unchanged.
    ASSERT_EQ(WriteSectorFile(pc.disk, finalGrid, "SOAKEND.SEC"), kDiskOk);
    SectorGrid reloaded;
    ASSERT_EQ(ReadSectorFile(pc.disk, "SOAKEND.SEC", reloaded), kDiskOk);
    for (int cell = 0; cell < kSectorSize * kSectorSize; ++cell) {
      EXPECT_EQ(reloaded.cells[cell], finalGrid.cells[cell]) << "cell " << cell;
    }
  }
}

}  // namespace
}  // namespace sw::hardening
