#include "campaign/names.h"

#include <array>
#include <cstdint>
#include <set>
#include <string_view>

namespace sw::campaign {

namespace {

// The draws of one name: FNV-1a over the text that the name is made from, then a SplitMix64
// sequence from it. Plain 64-bit arithmetic, the same on every machine.
class NameDraws {
 public:
  explicit NameDraws(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
      hash ^= static_cast<std::uint8_t>(c);
      hash *= 0x100000001b3ULL;
    }
    state_ = hash;
  }

  // A number from 0 to n - 1.
  int Below(int n) {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<int>(z % static_cast<std::uint64_t>(n));
  }

  template <std::size_t N>
  std::string_view Pick(const std::array<std::string_view, N>& choices) {
    return choices[static_cast<std::size_t>(Below(static_cast<int>(N)))];
  }

 private:
  std::uint64_t state_ = 0;
};

// The sounds the names are made of: our own, chosen to read easily in English. Entries that
// stand twice are drawn twice as often.
constexpr std::array<std::string_view, 34> kFirstOnsets = {
    "",  "",  "",  "b", "d", "f", "g", "h", "k", "l",  "l",  "m",  "m",  "n",  "p",  "r",  "r",
    "s", "s", "t", "t", "v", "v", "w", "y", "z", "br", "dr", "tr", "gr", "st", "sh", "th", "kr"};
// After a consonant only a single one follows.
constexpr std::array<std::string_view, 18> kSingleOnsets = {
    "b", "d", "f", "g", "k", "l", "m", "n", "p", "r", "s", "t", "v", "l", "n", "r", "d", "th"};
constexpr std::array<std::string_view, 8> kSoftClusters = {"br", "dr", "tr", "st",
                                                           "sh", "gr", "ch", "sk"};
constexpr std::array<std::string_view, 12> kVowels = {"a", "a", "a", "e", "e", "e",
                                                      "i", "i", "o", "o", "o", "u"};
constexpr std::array<std::string_view, 5> kDiphthongs = {"ai", "ei", "ou", "au", "oi"};
constexpr std::array<std::string_view, 10> kInnerCodas = {"",  "",  "",  "",  "",
                                                          "n", "r", "l", "s", "m"};
// How names end: a vowel and what follows it.
constexpr std::array<std::string_view, 32> kEndings = {
    "a",  "an",  "ar",  "as",  "e",   "el",  "en",  "er",  "eth", "i",  "in",
    "ir", "is",  "ith", "o",   "on",  "or",  "os",  "ol",  "um",  "un", "ur",
    "al", "and", "end", "orn", "ast", "esh", "ell", "ane", "ine", "ora"};
// What may close a diphthong at the end: a single sound.
constexpr std::array<std::string_view, 10> kFinalCodas = {"",  "",  "n",  "n", "r",
                                                          "l", "s", "th", "m", "sh"};
// Gas giants end more heavily.
constexpr std::array<std::string_view, 7> kGiantCodas = {"n", "r", "m", "x", "l", "s", "th"};
constexpr std::array<std::string_view, 14> kGiantEndings = {
    "ax", "or", "und", "orn", "um", "an", "ar", "oth", "ast", "ond", "ul", "ard", "ox", "urn"};

// Ringworlds, built by their settlers, are named in plain words.
constexpr std::array<std::string_view, 32> kWordFirsts = {
    "Amber",  "Ash",    "Birch",  "Cinder", "Clear", "Copper",  "Dawn",   "Ember",
    "Fallow", "Fern",   "Flint",  "Glass",  "Hazel", "Heather", "Iron",   "Ivy",
    "Lark",   "Linden", "Mild",   "Moss",   "Pale",  "Quiet",   "Reed",   "Rowan",
    "Rust",   "Salt",   "Silver", "Slate",  "Still", "Thorn",   "Willow", "Wren"};
constexpr std::array<std::string_view, 24> kWordSeconds = {
    "field", "fold",  "mere",   "hold",  "vale",   "stead", "wick",  "moor",
    "brook", "haven", "ward",   "holm",  "garth",  "lea",   "ridge", "wood",
    "water", "home",  "hearth", "croft", "meadow", "bank",  "hithe", "well"};

// Letter runs no name may hold.
constexpr std::array<std::string_view, 18> kUnwanted = {
    "anus", "shit", "fuk",  "rape", "nazi", "slut", "piss", "porn", "sex",
    "tits", "twat", "wank", "whor", "fag",  "nig",  "dik",  "puss", "ass"};

enum class Style { Star, World, Giant, Ringworld };

bool EndsInVowel(std::string_view text) {
  return !text.empty() && std::string_view("aeiou").find(text.back()) != std::string_view::npos;
}

// A name of `count` syllables with one diphthong, in a syllable drawn for it: the mark of this
// generator's names, which keeps them apart from the names of published settings (few of which
// have one). The first syllable may open with a cluster or a vowel and alone may close with a
// consonant; after a consonant only a single consonant follows, after a vowel a consonant or a
// soft cluster; the last syllable is an ending, or its diphthong with a coda.
std::string Syllables(NameDraws& draws, int count, Style style) {
  const bool giant = style == Style::Giant;
  const int diphthong = draws.Below(count);
  std::string name(draws.Pick(kFirstOnsets));
  for (int i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    if (i > 0) {
      const bool open = EndsInVowel(name);
      name += open && draws.Below(6) == 0 ? draws.Pick(kSoftClusters) : draws.Pick(kSingleOnsets);
    }
    if (i == diphthong) {
      name += draws.Pick(kDiphthongs);
      if (last) name += giant ? draws.Pick(kGiantCodas) : draws.Pick(kFinalCodas);
    } else if (last) {
      name += giant ? draws.Pick(kGiantEndings) : draws.Pick(kEndings);
    } else {
      name += draws.Pick(kVowels);
      if (i == 0) name += draws.Pick(kInnerCodas);
    }
  }
  return name;
}

// The second word is drawn first: the draws are sequenced one by one, so that every compiler
// gives the same names (the operands of + may be evaluated in either order).
std::string Words(NameDraws& draws) {
  const std::string_view second = draws.Pick(kWordSeconds);
  const std::string_view first = draws.Pick(kWordFirsts);
  return std::string(first) + std::string(second);
}

bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// Easy to say: no three vowels or three consonants in a row, no letter doubled but l, s, e and
// o, no run of three letters twice ("namnam"), no unwanted word; 3 to 12 letters.
bool Sayable(const std::string& folded) {
  if (folded.size() < 3 || folded.size() > 12) return false;
  int vowels = 0, consonants = 0;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char c = folded[i];
    vowels = IsVowel(c) ? vowels + 1 : 0;
    consonants = IsVowel(c) ? 0 : consonants + 1;
    if (vowels > 2 || consonants > 2) return false;
    if (i > 0 && c == folded[i - 1] && c != 'l' && c != 's' && c != 'e' && c != 'o') return false;
    if (i >= 3 && folded.find(folded.substr(i - 3, 3), i - 2) != std::string::npos) return false;
  }
  for (const std::string_view word : kUnwanted) {
    if (folded.find(word) != std::string::npos) return false;
  }
  return true;
}

std::string Draft(NameDraws& draws, Style style) {
  switch (style) {
    case Style::Ringworld:
      return Words(draws);
    case Style::Giant:
      return Syllables(draws, 2 + (draws.Below(5) == 0 ? 1 : 0), style);
    case Style::World:
      switch (draws.Below(8)) {
        case 0:
          return Syllables(draws, 1, style);
        case 1:
          return Syllables(draws, 3, style);
        default:
          return Syllables(draws, 2, style);
      }
    case Style::Star:
      break;
  }
  return Syllables(draws, 2 + (draws.Below(4) == 0 ? 1 : 0), style);
}

Style StyleOf(char symbol) {
  switch (symbol) {
    case '6':
    case '7':
    case '8':
    case '9':
      return Style::Giant;
    case 'Q':
    case 'R':
      return Style::Ringworld;
    default:
      return Style::World;
  }
}

// The record's coordinates and slots (not its restriction mark, which the editor may set and
// clear), without trailing blanks.
std::string_view RecordText(const SystemRecord& record) {
  std::string_view text = record.str();
  text = text.substr(0, std::min<std::size_t>(text.size(), kRecordLength - 1));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

class NameMaker {
 public:
  explicit NameMaker(const Campaign& existing) {
    for (const auto& [location, system] : existing.systems) {
      Reserve(system.name);
      for (const auto& [slot, body] : system.bodies) {
        Reserve(body.name);
        for (const auto& [index, moon] : body.moons) Reserve(moon.name);
      }
    }
  }

  // The first name drawn for `what` of the record that is sayable and not yet taken.
  std::string Make(const SystemRecord& record, std::string_view what, Style style) {
    constexpr int kAttempts = 1000;  // a clash is rare: the names drawn are many thousands
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string text(RecordText(record));
      text += '|';
      text += what;
      if (attempt > 0) text += "|" + std::to_string(attempt);
      NameDraws draws(text);
      std::string name = Draft(draws, style);
      const std::string folded = FoldedName(name);
      if (!Sayable(folded) || !taken_.insert(folded).second) continue;
      if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
      return name;
    }
    return "";
  }

 private:
  void Reserve(const std::string& name) {
    if (!name.empty()) taken_.insert(FoldedName(name));
  }
  std::set<std::string> taken_;
};

}  // namespace

bool IsNamedBody(char symbol) {
  switch (KindOfSymbol(symbol)) {
    case BodyKind::OxygenWorld:
    case BodyKind::ExoticAtmosphereWorld:
    case BodyKind::SmallWorld:
    case BodyKind::GasGiant:
    case BodyKind::RingedGasGiant:
    case BodyKind::ExoticRingworld:
    case BodyKind::OxygenRingworld:
      return true;
    default:
      return false;
  }
}

SectorNames GenerateNames(const SectorGrid& grid, const Campaign& existing) {
  SectorNames names;
  NameMaker maker(existing);
  for (int x = 0; x < kSectorSize; ++x) {
    for (int y = 0; y < kSectorSize; ++y) {
      if (!IsSystemPresent(grid, x, y)) continue;
      const std::string location = LocationCode(grid, x, y);
      if (existing.System(location) != nullptr) continue;
      const SystemRecord& record = grid.At(x, y);
      names.systems[location] = maker.Make(record, "system", Style::Star);
      for (int slot = 1; slot <= kOrbitCount; ++slot) {
        const char symbol = SlotKind(record, slot);
        if (!SlotHoldsBody(record, slot) || !IsNamedBody(symbol)) continue;
        names.bodies[location][slot] =
            maker.Make(record, "slot " + std::to_string(slot), StyleOf(symbol));
      }
    }
  }
  return names;
}

}  // namespace sw::campaign
