#include "batch/report_json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/screen_image.h"
#include "zoom/panels.h"

namespace sw::batch {

namespace {

// Where in [in, end) the first byte is that a JSON string cannot hold as it is: a control
// character, a quote, a backslash or a byte of the upper half of the code page; `end` when there
// is none. Eight bytes are looked at a time: the lowest flagged byte of each test is always a
// byte that it looks for (borrows and carries only flag bytes above a flagged one).
const char* FirstToEscape(const char* in, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  while (end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
    const std::uint64_t above126 = ((word + kOnes) | word) & kHighBits;
    const std::uint64_t quotes = zeroBytes(word ^ ('"' * kOnes));
    const std::uint64_t backslashes = zeroBytes(word ^ ('\\' * kOnes));
    const std::uint64_t flagged = below32 | above126 | quotes | backslashes;
    if (flagged != 0) return in + std::countr_zero(flagged) / 8;
    in += 8;
  }
  for (; in != end; ++in) {
    const auto byte = static_cast<unsigned char>(*in);
    if (byte < 32 || byte >= 127 || byte == '"' || byte == '\\') break;
  }
  return in;
}

// A JSON string of `text` at the end of `out`: quotes and backslashes escaped, other control
// characters as \u escapes, the upper half of the code page in UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in != end) {
    const char* run = in;  // characters that stand for themselves are copied in runs
    in = FirstToEscape(in, end);
    out.append(run, static_cast<std::size_t>(in - run));
    if (in == end) break;
    const auto byte = static_cast<unsigned char>(*in++);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 32 || byte == 127) {
      static constexpr char kHex[] = "0123456789abcdef";
      const char escape[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      out.append(escape, sizeof escape);
    } else {
      out += Utf8(Cp437ToUnicode(byte));
    }
  }
  out += '"';
}

// The shortest text that reads back as `value`; null for what JSON cannot hold.
void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
  } else if (value == 0) {
    out += '0';  // also -0
  } else {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
  }
}

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Writes one object's members, with commas between them, indented by depth.
class JsonObject {
 public:
  JsonObject(std::string& out, int depth) : out_(out), depth_(depth) { out_ += '{'; }
  ~JsonObject() {
    if (any_) {
      out_ += '\n';
      out_.append(static_cast<std::size_t>(2 * depth_), ' ');
    }
    out_ += '}';
  }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  // Starts a member and leaves the output where its value goes.
  std::string& Key(std::string_view name) {
    // The comma, the line break, the indent, the quoted name and the colon in one piece: names
    // are words that need no escapes.
    char piece[128];
    const std::size_t indent = static_cast<std::size_t>(2 * (depth_ + 1));
    if (indent + name.size() + 6 > sizeof piece ||
        FirstToEscape(name.data(), name.data() + name.size()) != name.data() + name.size()) {
      out_ += any_ ? ",\n" : "\n";
      any_ = true;
      out_.append(indent, ' ');
      AppendJsonString(out_, name);
      out_ += ": ";
      return out_;
    }
    std::size_t n = 0;
    if (any_) piece[n++] = ',';
    any_ = true;
    piece[n++] = '\n';
    std::memset(piece + n, ' ', indent);
    n += indent;
    piece[n++] = '"';
    name.copy(piece + n, name.size());
    n += name.size();
    piece[n++] = '"';
    piece[n++] = ':';
    piece[n++] = ' ';
    out_.append(piece, n);
    return out_;
  }
  void Raw(std::string_view name, std::string_view value) { Key(name) += value; }
  void Text(std::string_view name, std::string_view value) { AppendJsonString(Key(name), value); }
  void Number(std::string_view name, double value) { AppendJsonNumber(Key(name), value); }
  void Int(std::string_view name, long long value) { AppendInt(Key(name), value); }
  void Bool(std::string_view name, bool value) { Key(name) += value ? "true" : "false"; }
  void Optional(std::string_view name, const std::optional<double>& value) {
    if (value) Number(name, *value);
  }
  int Depth() const { return depth_ + 1; }

 private:
  std::string& out_;
  int depth_;
  bool any_ = false;
};

// A JSON array at the end of `out`: each of its `count` items on a line of its own, indented one
// step deeper than `depth` (each(i) writes item i there), and the closing bracket indented for
// `depth`; an empty array is "[]".
template <typename Each>
void JsonArray(std::string& out, int depth, std::size_t count, Each each) {
  out += '[';
  for (std::size_t i = 0; i < count; ++i) {
    out += i == 0 ? "\n" : ",\n";
    out.append(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    each(i);
  }
  if (count > 0) {
    out += '\n';
    out.append(static_cast<std::size_t>(2 * depth), ' ');
  }
  out += ']';
}

void Colonies(JsonObject& parent, std::string_view name, int human, int alien, int native) {
  std::string& out = parent.Key(name);
  JsonObject o(out, parent.Depth());
  o.Int("human", human);
  o.Int("alien", alien);
  o.Int("native", native);
}

void Body(std::string& out, int depth, const BodyValues& b) {
  JsonObject o(out, depth);
  o.Int("slot", b.slot);
  o.Int("number", b.number);
  o.Text("symbol", std::string_view(&b.symbol, 1));
  // The slot without the blank that pads one-character symbols; a binary pair's second character
  // is part of its code, even when it is a blank.
  std::string_view code = b.code;
  if (b.symbol != '*' && !code.empty() && code.back() == ' ') code.remove_suffix(1);
  o.Text("code", code);
  o.Text("kind", b.kind);
  o.Text("description", b.description);
  if (b.slot >= 1) {
    std::string& value = o.Key("orbit");
    JsonObject orbit(value, o.Depth());
    orbit.Number("radiusAU", b.orbitRadiusAu);
    orbit.Number("eccentricity", b.orbitEccentricity);
    orbit.Number("periodDays", b.orbitPeriodDays);
  }
  if (b.symbol != '*') {
    if (b.symbol == '(') {
      o.Raw("temperatureK", "null");
    } else {
      o.Number("temperatureK", b.temperatureK);
    }
    o.Number("gravity", b.gravity);
    o.Number("pressure", b.pressure);
    o.Text("gravityText", b.gravityText);
    o.Text("temperatureText", b.temperatureText);
    o.Text("pressureText", b.pressureText);
  }
  {
    std::string& value = o.Key("gases");
    JsonObject gases(value, o.Depth());
    for (std::size_t i = 0; i < b.gases.size(); ++i) {
      if (b.gases[i] > 0) gases.Int(GasNames[i], b.gases[i]);
    }
  }
  o.Int("axialTilt", b.axialTilt);
  o.Int("life", b.lifeLevel);
  o.Int("technology", b.techLevel);
  Colonies(o, "colonies", b.humanColonies, b.alienColonies, b.nativeColonies);
  o.Optional("rotationDays", b.rotationDays);
  o.Optional("planetYearDays", b.planetYearDays);
  if (b.starMass) {
    std::string& value = o.Key("star");
    JsonObject star(value, o.Depth());
    star.Number("mass", *b.starMass);
    star.Number("luminosity", *b.starLuminosity);
    star.Number("radius", *b.starRadius);
  }
  {
    std::string& value = o.Key("moons");
    JsonArray(value, o.Depth(), b.moons.size(), [&](std::size_t i) {
      const MoonValues& m = b.moons[i];
      JsonObject moon(value, o.Depth() + 1);
      moon.Int("index", m.index);
      moon.Int("size", m.size);
      moon.Optional("distanceKm", m.distanceKm);
      moon.Optional("diameterKm", m.diameterKm);
      Colonies(moon, "colonies", m.colonies[0], m.colonies[1], m.colonies[2]);
    });
  }
  if (b.symbol == 'Q' || b.symbol == 'R') {
    std::string& value = o.Key("ring");
    JsonObject ring(value, o.Depth());
    ring.Number("widthM", b.ringWidthM);
    ring.Number("speedMps", b.ringSpeedMps);
    ring.Number("circumferenceM", b.ringCircumferenceM);
    ring.Number("areaM2", b.ringCircumferenceM * b.ringWidthM);
    ring.Number("rotationDays", b.orbitPeriodDays);
  }
  if (!b.pair.empty()) {
    std::string& value = o.Key("pair");
    JsonArray(value, o.Depth(), b.pair.size(), [&](std::size_t i) {
      const PairStarValues& p = b.pair[i];
      JsonObject star(value, o.Depth() + 1);
      star.Text("code", p.code);
      star.Number("mass", p.mass);
      star.Number("luminosity", p.luminosity);
      star.Number("radius", p.radius);
      star.Number("temperatureK", p.temperature);
      star.Number("gravity", p.gravity);
      star.Int("hydrogen", p.hydrogen);
      star.Int("helium", p.helium);
      star.Optional("displacementMillionKm", p.displacementMillionKm);
    });
    o.Optional("pairOrbitAU", b.pairOrbitAu);
    o.Optional("pairPeriodDays", b.pairPeriodDays);
  }
  if (!b.crust.empty()) {
    std::string& value = o.Key("crust");
    JsonObject crust(value, o.Depth());
    for (const auto& [element, percent] : b.crust) crust.Int(element, percent);
  }
  if (!b.crustNote.empty()) o.Text("crustNote", b.crustNote);
  std::string& report = o.Key("report");
  JsonArray(report, o.Depth(), b.printed.size(),
            [&](std::size_t i) { AppendJsonString(report, b.printed[i]); });
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

std::string JsonNumber(double value) {
  std::string out;
  AppendJsonNumber(out, value);
  return out;
}

std::string ReportJson(const std::string& sectorName, const std::vector<SystemValues>& systems) {
  std::string out;
  AppendReportJson(out, sectorName, systems);
  return out;
}

void AppendReportJson(std::string& out, const std::string& sectorName,
                      const std::vector<SystemValues>& systems) {
  {
    JsonObject doc(out, 0);
    doc.Text("format", "stellwright-report");
    doc.Int("version", kReportJsonVersion);
    doc.Text("sector", sectorName);
    std::string& value = doc.Key("systems");
    JsonArray(value, doc.Depth(), systems.size(), [&](std::size_t s) {
      const SystemValues& system = systems[s];
      JsonObject o(value, doc.Depth() + 1);
      o.Text("location",
             std::to_string(system.x) + std::to_string(system.y) + std::to_string(system.z));
      o.Int("x", system.x);
      o.Int("y", system.y);
      o.Int("z", system.z);
      o.Text("record", system.record);
      o.Bool("restricted", system.restricted);
      std::string& bodies = o.Key("bodies");
      JsonArray(bodies, o.Depth(), system.bodies.size(),
                [&](std::size_t b) { Body(bodies, o.Depth() + 1, system.bodies[b]); });
    });
  }
  out += '\n';
}

}  // namespace sw::batch
