#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/front_end.h"
#include "batch/batch_machine.h"
#include "batch/body_survey.h"
#include "batch/report_fields.h"
#include "batch/report_json.h"
#include "batch/sector_operations.h"
#include "batch_fixture.h"
#include "hosttools/exit_codes.h"
#include "platform/format.h"
#include "platform/screen_image.h"
#include "storage/sector_file_format.h"

namespace sw::batch {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::RunMenus;
using testing::TempFolder;

// The printer's bytes as the batch report gives them: a line per line feed, control bytes out.
std::string AsReport(const std::string& printed) {
  std::string text;
  for (const std::string& line : PrinterLines(printed)) text += line + "\n";
  return text;
}

std::string GeneratedSectorFile(const TempFolder& folder, std::uint32_t seed,
                                const std::string& name = "GEN") {
  const testing::CommandRun run = RunCommand(
      {"generate", "--seed", std::to_string(seed), "--out", folder.str(), "--name", name});
  EXPECT_EQ(run.code, 0) << run.err;
  return folder / (name + ".SEC");
}

struct SectorCase {
  std::string menuName;  // as the load menu takes it
  std::string path;
};

// The sample (every kind of centre and body) and a generated sector in the folder.
std::vector<SectorCase> Sectors(const TempFolder& folder) {
  return {{"SAMPLE", testing::SampleSector()}, {"GEN", GeneratedSectorFile(folder, 123276589)}};
}

// The printer's bytes as text, byte by byte: the plain characters and line feeds, the upper half
// of the code page in UTF-8, nothing for other bytes; a last line always ends.
std::string PlainPrinterText(const std::string& bytes) {
  std::string text;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\n' || (byte >= 32 && byte < 127)) text += ch;
    if (byte >= 128) text += Utf8(Cp437ToUnicode(byte));
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

TEST(BatchReport, PrinterTextKeepsCharactersAndLineFeedsAndSpellsTheCodePageInUtf8) {
  EXPECT_EQ(PrinterText(""), "");
  EXPECT_EQ(PrinterText("\x1b"
                        "C"
                        "\x42\r\n"),
            "C"
            "B\n");
  EXPECT_EQ(PrinterText("MASS  1.00\r\n\fNEXT"), "MASS  1.00\nNEXT\n");
  EXPECT_EQ(PrinterText("\xb0\x81\x7f"), "\u2591\u00fc\n");
  // Runs of every length with one byte of each kind at every place.
  std::mt19937 random(5);
  const std::string kinds = std::string("\r\n\x1b\x1f\x7f\x80\xfe\x0f") + '\0';
  for (int length = 1; length <= 40; ++length) {
    for (int at = 0; at < length; ++at) {
      std::string bytes(static_cast<std::size_t>(length), 'x');
      for (char& ch : bytes) ch = static_cast<char>(32 + random() % 95);
      bytes[static_cast<std::size_t>(at)] = kinds[random() % kinds.size()];
      EXPECT_EQ(PrinterText(bytes), PlainPrinterText(bytes)) << length << " " << at;
    }
  }
}

// The printer's bytes as lines, byte by byte: a line feed ends a line, control bytes are dropped,
// a last line without its line feed counts when it holds something.
std::vector<std::string> PlainPrinterLines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\n') {
      lines.emplace_back();
    } else if (byte >= 32 && byte != 127) {
      lines.back() += ch;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

TEST(BatchReport, PrinterLinesEndAtLineFeedsAndDropControlBytes) {
  std::mt19937 random(11);
  const std::string kinds = std::string("\r\n\x1b\x1f\x7f\x80\xfe\x0f\n") + '\0';
  for (int length = 1; length <= 40; ++length) {
    for (int at = 0; at < length; ++at) {
      std::string bytes(static_cast<std::size_t>(length), 'x');
      for (char& ch : bytes) ch = static_cast<char>(32 + random() % 95);
      bytes[static_cast<std::size_t>(at)] = kinds[random() % kinds.size()];
      if (at + 5 < length) bytes[static_cast<std::size_t>(at + 5)] = '\n';
      EXPECT_EQ(PrinterLines(bytes), PlainPrinterLines(bytes)) << length << " " << at;
    }
  }
}

// The pieces a report field prints in the test below: each text, and whether a line ends after.
const std::vector<std::pair<std::string, bool>>* gPrintedPieces = nullptr;
constexpr Field kPrinted[] = {
    {.name = "report",
     .type = FieldType::Lines,
     .lines =
         [](const Row&, ReportOutput& out) {
           for (const auto& [text, lineEnd] : *gPrintedPieces) out.Print(text, lineEnd);
         }},
};

// A printed report in the JSON holds the lines that the printer's bytes make, each a JSON
// string, whatever the pieces the report prints them in (short, long, ending lines or not).
TEST(BatchReport, JsonReportLinesAreThePrinterLinesAsStrings) {
  std::mt19937 random(13);
  const std::string kinds = std::string("\"\\\r\n\n\n\x1b\x1f\x7f\x80\xfe") + '\0';
  for (int round = 0; round < 400; ++round) {
    std::vector<std::pair<std::string, bool>> pieces(random() % 6);
    std::string bytes;
    for (auto& [text, lineEnd] : pieces) {
      const std::size_t length = random() % 8 == 0 ? random() % 1500 : random() % 40;
      for (std::size_t i = 0; i < length; ++i) {
        text += random() % 12 == 0 ? kinds[random() % kinds.size()]
                                   : static_cast<char>(32 + random() % 95);
      }
      lineEnd = random() % 2 == 0;
      bytes += text + (lineEnd ? "\r\n" : "");
    }
    std::string expected = "{\n  \"report\": [";
    const std::vector<std::string> lines = PrinterLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      expected += (i == 0 ? "\n    " : ",\n    ") + JsonString(lines[i]);
    }
    expected += lines.empty() ? "]\n}" : "\n  ]\n}";
    gPrintedPieces = &pieces;
    std::string json;
    AppendJsonObject(json, kPrinted, Row{});
    ASSERT_EQ(json, expected) << "round " << round;
  }
}

TEST(BatchReport, TextIsWhatDataMenuAPrintsWithoutTheScreenCopyAndControlBytes) {
  TempFolder folder;
  for (const auto& [menuName, sector] : Sectors(folder)) {
    // L loads (a key after its description), D A and a key to go on, then X leaves.
    const std::string printer = folder / "menu.prn";
    std::filesystem::remove(printer);
    const testing::MenuRun menus =
        RunMenus("L" + menuName + "{Enter} DA {Wait 100000}X", DateTime{}, folder.str(), printer);
    ASSERT_EQ(menus.code, 0) << menus.err;
    const std::string printed = ReadFile(printer);
    const std::size_t screenCopy = 25 * 82;
    ASSERT_GT(printed.size(), screenCopy) << sector;
    EXPECT_NE(printed.find('\f'), std::string::npos);

    const testing::CommandRun run = RunCommand({"report", sector});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, AsReport(printed.substr(screenCopy))) << sector;
    EXPECT_EQ(run.out.find_first_of("\r\f\x1b"), std::string::npos);
  }
}

TEST(BatchReport, OneSystemIsWhatDataMenuPPrints) {
  TempFolder folder;
  // 580: a binary pair; 433: restricted, with a ringworld; 795: a protostar.
  for (const std::string xy : {"58", "43", "79", "14"}) {
    const std::string printer = folder / ("menu" + xy + ".prn");
    const std::string sample = testing::SampleSector();
    const testing::MenuRun menus =
        RunMenus("LSAMPLE{Enter} DPC" + xy + "{Enter}X", DateTime{}, folder.str(), printer);
    ASSERT_EQ(menus.code, 0) << menus.err;
    const std::string out = folder / ("report" + xy + ".txt");
    const testing::CommandRun run = RunCommand({"report", sample, "--system", xy, "--out", out});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(out), AsReport(ReadFile(printer))) << xy;
  }
}

TEST(BatchReport, TheSurveyPrintsWhatTheZoomScreenPrintsBodyByBody) {
  TempFolder folder;
  std::vector<std::string> sectors;
  for (const SectorCase& c : Sectors(folder)) sectors.push_back(c.path);
  for (std::uint32_t seed : {1u, 77u, 4000000000u}) {
    sectors.push_back(GeneratedSectorFile(folder, seed, "G" + std::to_string(seed)));
  }
  for (const std::string& sector : sectors) {
    const testing::CommandRun text = RunCommand({"report", sector});
    ASSERT_EQ(text.code, 0) << text.err;

    SectorGrid grid;
    Disk disk;
    ASSERT_EQ(ReadSectorFile(disk, sector, grid), 0);
    std::vector<Cell> cells;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) cells.push_back({x, y});
    }
    // Drawing as the printed details do, and leaving the drawing out, give the same lines.
    for (const SurveyDrawing drawing : {SurveyDrawing::AsPrinted, SurveyDrawing::DataOnly}) {
      BatchMachine machine;
      machine.LoadGrid(grid);
      const std::vector<SystemValues> systems = SurveySystems(machine, cells, drawing);
      EXPECT_EQ(static_cast<int>(systems.size()), CountSystems(grid));
      std::string surveyed;
      int bodies = 0;
      for (const SystemValues& system : systems) {
        for (const BodyFigures& body : system.bodies) {
          for (const std::string& line : ReportLines(body)) surveyed += line + "\n";
          ++bodies;
          // The figures that only the report draws.
          if (body.crust) {
            EXPECT_EQ(std::accumulate(body.crust->percent.begin(), body.crust->percent.end(), 0),
                      100)
                << system.record << ' ' << body.slot;
          }
          for (const MoonFigures& moon : body.moons) {
            EXPECT_EQ(moon.placed, body.symbol >= '1' && body.symbol <= '9')
                << system.record << ' ' << body.slot;
          }
          if (body.symbol >= '1' && body.symbol <= '9') {
            EXPECT_TRUE(body.rotationDays.has_value()) << system.record << ' ' << body.slot;
            EXPECT_EQ(body.crust.has_value(), body.symbol <= '5');
          }
        }
        surveyed += "\n";  // the form feed and line end after each system
      }
      EXPECT_EQ(bodies, BodyCount(grid));
      EXPECT_EQ(surveyed, text.out) << sector;
    }
  }
}

// FNV-1a of the bytes.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char ch : bytes) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The reports of the sample and of a generated sector in every format, pinned byte for byte: a
// change to any of them must be meant (then the new hashes are pinned here).
TEST(BatchReport, EveryFormatIsPinnedByteForByte) {
  TempFolder folder;
  const std::string sample = testing::SampleSector();
  const std::string gen = GeneratedSectorFile(folder, 123276589);
  const struct {
    std::vector<std::string> args;
    std::uint64_t hash;
  } cases[] = {
      {{"report", sample}, 0xb1a60da7e1b6b5a2ull},
      {{"report", sample, "--format", "json"}, 0xad7f6a7212b750b6ull},
      {{"report", sample, "--format", "csv"}, 0x08c33828f9c3529full},
      {{"report", sample, "--format", "csv", "--systems"}, 0xfa5a348aae32b6f2ull},
      {{"report", sample, "--system", "58", "--format", "json"}, 0x8483c8aec60f27a5ull},
      {{"report", gen}, 0x39c37761d75532a7ull},
      {{"report", gen, "--format", "json"}, 0x4b6c6bf9a919014eull},
      {{"report", gen, "--format", "csv"}, 0xd0adbe41f5134b58ull},
      {{"report", gen, "--format", "csv", "--systems"}, 0x809d84bd00d01ec9ull},
      {{"report", sample, gen, "--format", "json"}, 0x7dcd431e2fde48a3ull},
  };
  for (const auto& c : cases) {
    const testing::CommandRun run = RunCommand(c.args);
    ASSERT_EQ(run.code, 0) << run.err;
    std::string args;
    for (const std::string& arg : c.args) args += " " + arg;
    EXPECT_EQ(Fnv1a(run.out), c.hash) << args << ": now " << std::hex << Fnv1a(run.out);
  }
}

TEST(BatchReport, JsonHoldsEveryBodyWithItsValues) {
  TempFolder folder;
  const std::string out = folder / "sample.json";
  const testing::CommandRun run =
      RunCommand({"report", testing::SampleSector(), "--format", "json", "--out", out});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string json = ReadFile(out);
  EXPECT_EQ(json.rfind("{\n  \"format\": \"stellwright-report\",\n  \"version\": 1,", 0), 0u);
  // One "slot" member per body, one "location" per system.
  auto count = [&json](const std::string& what) {
    int n = 0;
    for (std::size_t at = json.find(what); at != std::string::npos; at = json.find(what, at + 1))
      ++n;
    return n;
  };
  SectorGrid grid;
  Disk disk;
  ASSERT_EQ(ReadSectorFile(disk, testing::SampleSector(), grid), 0);
  EXPECT_EQ(count("\"slot\": "), BodyCount(grid));
  EXPECT_EQ(count("\"location\": "), CountSystems(grid));
  for (const char* member : {"\"orbit\": {",
                             "\"radiusAU\": ",
                             "\"eccentricity\": ",
                             "\"periodDays\": ",
                             "\"temperatureK\": ",
                             "\"gravity\": ",
                             "\"pressure\": ",
                             "\"gases\": {",
                             "\"axialTilt\": ",
                             "\"life\": ",
                             "\"technology\": ",
                             "\"colonies\": {",
                             "\"moons\": [",
                             "\"ring\": {",
                             "\"widthM\": ",
                             "\"crust\": {",
                             "\"pair\": [",
                             "\"rotationDays\": ",
                             "\"temperatureK\": null",
                             "\"restricted\": true",
                             "\"kind\": \"black-hole\"",
                             "\"kind\": \"oxygen-ringworld\"",
                             "\"kind\": \"protostar\""}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
}

TEST(BatchReport, JsonCodesHaveNoPaddingBlank) {
  TempFolder folder;
  SectorGrid grid;
  // A binary pair whose second character is a blank, a world, a companion star and a ringworld.
  grid.At(1, 2) = std::string("123* 3 K0R ");
  Disk disk;
  disk.SetCurrentDirectory(folder.str());
  ASSERT_EQ(WriteSectorFile(disk, grid, "PADS.SEC"), kDiskOk);
  const testing::CommandRun run = RunCommand({"report", folder / "PADS.SEC", "--format", "json"});
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> codes;
  const std::string key = "\"code\": \"";
  for (std::size_t at = run.out.find(key); at != std::string::npos;
       at = run.out.find(key, at + 1)) {
    const std::size_t begin = at + key.size();
    codes.push_back(run.out.substr(begin, run.out.find('"', begin) - begin));
  }
  // The pair's own two stars follow its code.
  EXPECT_EQ(codes, (std::vector<std::string>{"* ", "G0", "K5", "3", "K0", "R"}));
  // Every other code of the sample, one character or two, without a blank at the end.
  const std::string sample =
      RunCommand({"report", testing::SampleSector(), "--format", "json"}).out;
  for (std::size_t at = sample.find(key); at != std::string::npos; at = sample.find(key, at + 1)) {
    const std::size_t begin = at + key.size();
    const std::string code = sample.substr(begin, sample.find('"', begin) - begin);
    if (code[0] != '*') {
      EXPECT_NE(code.back(), ' ') << code;
    }
  }
}

TEST(BatchReport, SeveralFilesGiveTheirReportsOneAfterTheOther) {
  TempFolder folder;
  const std::string sample = testing::SampleSector();
  const std::string gen = GeneratedSectorFile(folder, 123276589);
  const std::string sampleText = RunCommand({"report", sample}).out;
  const std::string genText = RunCommand({"report", gen}).out;
  const std::string sampleJson = RunCommand({"report", sample, "--format", "json"}).out;
  const std::string genJson = RunCommand({"report", gen, "--format", "json"}).out;
  ASSERT_FALSE(sampleText.empty() || genText.empty() || sampleJson.empty() || genJson.empty());
  const std::string text =
      "==> " + sample + " <==\n" + sampleText + "\n==> " + gen + " <==\n" + genText;
  // Each sector's object, its last line end left out, as an element of the array.
  const std::string json =
      "[\n" + sampleJson.substr(0, sampleJson.size() - 1) + ",\n" + genJson + "]\n";
  EXPECT_EQ(RunCommand({"report", sample, gen}).out, text);
  const std::string out = folder / "both.json";
  const testing::CommandRun run =
      RunCommand({"report", sample, gen, "--format", "json", "--out", out});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadFile(out), json);

  // Every file is checked first: one that cannot be read, or lacks the system, stops the report
  // before anything is written, and an earlier output file stays as it was.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", sample, folder / "missing.SEC", gen, "--out", out},
        std::vector<std::string>{"report", sample, gen, "--system", "85", "--out", out}}) {
    const testing::CommandRun failed = RunCommand(args);
    EXPECT_EQ(failed.code, kExitError);
    EXPECT_NE(failed.err.find(args[2]), std::string::npos) << failed.err;
    EXPECT_TRUE(ReadFile(out) == json);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.str()),
                          std::filesystem::directory_iterator()),
            3);  // GEN.SEC, GEN.DOC, both.json and no part-written file
}

TEST(BatchReport, ReportsMadeSideBySideAreWrittenAsOneAfterTheOther) {
  TempFolder folder;
  std::vector<std::string> files = {testing::SampleSector()};
  for (std::uint32_t k = 0; k < 3; ++k) {
    files.push_back(GeneratedSectorFile(folder, 9000 + k, "G" + std::to_string(k)));
  }
  files.push_back(files[1]);  // the same file twice
  for (const char* format : {"text", "json", "csv"}) {
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"--format", format, "--jobs", "1"});
    const testing::CommandRun alone = RunCommand(args);
    ASSERT_EQ(alone.code, 0) << alone.err;
    args.back() = "4";
    const testing::CommandRun together = RunCommand(args);
    EXPECT_EQ(together.code, 0) << together.err;
    EXPECT_TRUE(together.out == alone.out) << format;
  }
}

TEST(BatchReport, JsonTextsAndNumbers) {
  EXPECT_EQ(JsonString("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\u000a\\u0001\"");
  EXPECT_EQ(JsonString("\x1f\x7f"), "\"\\u001f\\u007f\"");
  EXPECT_EQ(JsonString("\xf8"), "\"\u00b0\"");  // code page 437 degree sign
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  EXPECT_EQ(JsonNumber(-0.0), "0");
  EXPECT_EQ(JsonNumber(1e21), "1e+21");
  EXPECT_EQ(JsonNumber(1.0 / 0.0), "null");
}

// Numbers are written as std::to_chars writes them, also where the report takes a shorter way:
// whole numbers, rounded figures, their neighbours and numbers of every size.
TEST(BatchReport, JsonNumbersAreTheShortestTextsThatReadBack) {
  std::mt19937_64 random(3);
  const auto general = [](double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  };
  for (int i = 0; i < 300000; ++i) {
    double value = 0;
    switch (i % 4) {
      case 0:  // whole numbers, with trailing zeros
        value = static_cast<double>(random() % 100000) * std::pow(10.0, random() % 12);
        break;
      case 1:  // figures rounded to 0 to 7 decimals
        value = FixedValue(std::ldexp(static_cast<double>(random() >> 11), -40) *
                               std::pow(10.0, static_cast<int>(random() % 16) - 6),
                           static_cast<int>(random() % 8));
        break;
      case 2:  // their neighbours
        value = std::nextafter(static_cast<double>(random() % 1000000) / 1000.0,
                               (random() & 1) != 0 ? 1e300 : 0);
        break;
      default:  // any size
        value = std::ldexp(static_cast<double>(random() >> 11) / 9007199254740992.0,
                           static_cast<int>(random() % 200) - 100);
        break;
    }
    if ((random() & 1) != 0) value = -value;
    if (value == 0) continue;
    ASSERT_EQ(JsonNumber(value), general(value)) << std::hexfloat << value;
  }
}

// A JSON string made byte by byte: quotes and backslashes escaped, control characters as \u
// escapes, the upper half of the code page in UTF-8.
std::string PlainJsonString(const std::string& text) {
  std::string json = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += ch;
    } else if (byte < 32 || byte == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else if (byte >= 128) {
      json += Utf8(Cp437ToUnicode(byte));
    } else {
      json += ch;
    }
  }
  return json + "\"";
}

TEST(BatchReport, JsonStringsEscapeEveryKindOfByteAtEveryPlace) {
  std::mt19937 random(7);
  const std::string kinds = std::string("\"\\\r\n\x1f\x7f\x80\xfe\x21\x5b\x5d") + '\0';
  for (int length = 1; length <= 40; ++length) {
    for (int at = 0; at < length; ++at) {
      std::string text(static_cast<std::size_t>(length), 'x');
      for (char& ch : text) ch = static_cast<char>(32 + random() % 95);
      text[static_cast<std::size_t>(at)] = kinds[random() % kinds.size()];
      if (at + 3 < length) text[static_cast<std::size_t>(at + 3)] = kinds[random() % kinds.size()];
      EXPECT_EQ(JsonString(text), PlainJsonString(text)) << length << " " << at;
    }
  }
}

// A CSV text that a spreadsheet would run as a formula is written after a "'"; numbers stay as
// they are. The location is the cell's, as in every other output, whatever the record starts
// with; control codes are the characters the screen shows for them.
TEST(BatchReport, CsvTextsAreNeverFormulasAndTheLocationIsTheCells) {
  TempFolder folder;
  std::string text =
      "043F02 0 0 2 3\r\n-12F02 0 0 2 3\r\n@\x01\x7f"
      "F02 0 0 2 3\r\n";
  for (int i = 3; i < 100; ++i) text += "   \r\n";
  const std::string file = folder / "=1+2.SEC";
  std::ofstream(file, std::ios::binary) << text;
  const testing::CommandRun systems = RunCommand({"report", file, "--format", "csv", "--systems"});
  EXPECT_EQ(systems.code, 0) << systems.err;
  std::vector<std::string> rows;
  for (std::size_t at = 0, end; (end = systems.out.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    const std::string row = systems.out.substr(at, end - at);
    rows.push_back(row.substr(0, row.find(",false,")));  // up to the record
  }
  EXPECT_EQ(rows,
            (std::vector<std::string>{
                "sector,location,x,y,z,record,restricted,centre,bodies,star,binary-star,black-"
                "hole,protostar,asteroid-belt,oxygen-world,exotic-atmosphere-world,small-"
                "world,gas-giant,ringed-gas-giant,exotic-ringworld,oxygen-ringworld,dust-"
                "cloud,earthLike,life,technology,colonies.human,colonies.alien,colonies.native",
                "'=1+2.SEC,003,0,0,3,043F02 0 0 2 3", "'=1+2.SEC,012,0,1,2,'-12F02 0 0 2 3",
                "'=1+2.SEC,020,0,2,0,'@\u263a\u2302"
                "F02 0 0 2 3"}));
  // The body's table: the same texts, and the negative numbers (life levels) as numbers.
  const testing::CommandRun bodies = RunCommand({"report", file, "--format", "csv"});
  EXPECT_EQ(bodies.code, 0) << bodies.err;
  EXPECT_NE(bodies.out.find("\r\n'=1+2.SEC,012,0,1,2,'-12F02 0 0 2 3,false,"), std::string::npos);
  EXPECT_NE(bodies.out.find(",-"), std::string::npos);
  EXPECT_EQ(bodies.out.find(",'-"), bodies.out.find(",'-12F02"));
  // The JSON holds the texts as they are.
  const testing::CommandRun json = RunCommand({"report", file, "--format", "json"});
  EXPECT_NE(json.out.find("\"sector\": \"=1+2.SEC\""), std::string::npos);
  EXPECT_NE(json.out.find("\"record\": \"-12F02 0 0 2 3\""), std::string::npos);
}

TEST(BatchReport, BadInputGetsAMessageAndAnExitCode) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "dir.SEC");
  const std::string sample = testing::SampleSector();
  const struct {
    std::vector<std::string> args;
    int code;
    const char* message;
  } cases[] = {
      {{"report", folder / "missing.SEC"}, kExitError, "cannot read the sector file"},
      {{"report", folder / "dir.SEC"}, kExitError, "is a folder"},
      {{"report", sample, "--system", "00"}, kExitError, "no system at 00"},
      {{"report", sample, "--system", "581"}, kExitError, "lies at z 0"},
      {{"report", sample, "--system", "5"}, kExitUsage, "--system"},
      {{"report", sample, "--system", "ab"}, kExitUsage, "--system"},
      {{"report", sample, "--format", "xml"}, kExitUsage, "--format"},
      {{"report", sample, "--colour"}, kExitUsage, "--colour"},
      {{"report", sample, "--jobs", "0"}, kExitUsage, "--jobs"},
      {{"report", sample, "--jobs", "many"}, kExitUsage, "--jobs"},
      {{"report"}, kExitUsage, "FILE"},
      {{"report", sample, "--out", folder / "no/such/folder.txt"}, kExitError, "cannot write"},
      {{"analyse", folder / "missing.SEC"}, kExitError, "no such file"},
      {{"render", sample, "--system", "99"}, kExitError, "no system at 99"},
      {{"render", sample, "--date", "1989-13-01"}, kExitUsage, "--date"},
      {{"render", sample, "--date", "yesterday"}, kExitUsage, "--date"},
      {{"render", sample, "--scale", "0"}, kExitUsage, "--scale"},
  };
  for (const auto& c : cases) {
    const testing::CommandRun run = RunCommand(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.back() << ' ' << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args.back() << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.args.back();
  }
}

TEST(BatchAnalyse, ShowsTheBriefAnalysisAndTheChartAsDataMenuBDoes) {
  TempFolder folder;
  const std::string sample = testing::SampleSector();
  const std::string shots = folder / "shots";
  const testing::MenuRun menus =
      RunMenus("LSAMPLE{Enter} DB{Shot analysis}", DateTime{}, folder.str(), "", shots);
  ASSERT_EQ(menus.code, 0) << menus.err;
  std::string screen = ReadFile(shots + "/analysis.txt");
  while (!screen.empty() && screen.back() == '\n') screen.pop_back();
  const testing::CommandRun run = RunCommand({"analyse", sample});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, screen + "\n");
  EXPECT_NE(run.out.find("   Black hole at 146"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace sw::batch
