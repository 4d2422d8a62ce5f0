#include "batch/report_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "batch/report_fields.h"
#include "batch/report_json.h"
#include "platform/screen_image.h"

namespace sw::batch {

namespace {

// One field of a table row, whether the row has a value there, and whether it is a text (not a
// number, a truth value or an empty field).
struct Cell {
  std::string text;
  bool has = false;
  bool words = false;
};
using Cells = std::vector<Cell>;

// The characters with which a spreadsheet starts a formula (a tab or a carriage return before
// one counts as well).
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// A value as the JSON report writes it, texts without their quotes, a null as an empty field.
Cell CellOf(const Value& v) {
  Cell cell;
  cell.has = v.kind() != Value::Kind::Absent;
  switch (v.kind()) {
    case Value::Kind::Integer: {
      char buffer[24];
      cell.text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, v.AsInteger()).ptr);
      break;
    }
    case Value::Kind::Number:
      if (std::isfinite(v.AsNumber())) AppendJsonNumber(cell.text, v.AsNumber());
      break;
    case Value::Kind::Text:
      cell.text = Cp437Text(v.AsText());
      cell.words = true;
      break;
    case Value::Kind::Utf8:
      cell.text = v.AsText();
      cell.words = true;
      break;
    case Value::Kind::Boolean:
      cell.text = v.AsBoolean() ? "true" : "false";
      break;
    case Value::Kind::Null:
    case Value::Kind::Absent:
      break;
  }
  return cell;
}

// The printed lines in one field, separated by line feeds.
struct JoinedLines {
  std::string text;
  bool any = false;

  static const char* Scan(const char* in, const char* end) { return FirstControl(in, end); }
  void StartLine() {
    if (any) text += '\n';
    any = true;
  }
  void Run(std::string_view characters) { text += Cp437Text(characters); }
  void Special(unsigned char byte) { AppendCp437(text, byte); }
  void EndLine() {}
};

struct Column {
  std::string name;
  bool extra = false;
};

// The columns of the fields, in their order: a field a column, an object's or shares' members
// named by their path, a joined list's number of items and then its members, a numbered list's
// members for each item.
void AddColumns(Fields fields, const std::string& prefix, bool extra, std::vector<Column>& out) {
  for (const Field& f : fields) {
    if (f.csv == CsvForm::JsonOnly || f.csv == CsvForm::Rows) continue;
    const std::string name = prefix + std::string(f.name);
    const bool isExtra = extra || f.extra;
    switch (f.type) {
      case FieldType::Object:
        AddColumns(f.members, name + ".", isExtra, out);
        break;
      case FieldType::Shares:
        for (const std::string_view share : f.names) {
          out.push_back(
              {f.name.empty() ? prefix + std::string(share) : name + "." + std::string(share),
               isExtra});
        }
        break;
      case FieldType::List:
        if (f.csv == CsvForm::Joined) {
          out.push_back({name, isExtra});
          AddColumns(f.members, name + ".", isExtra, out);
        } else {
          for (int n = 1; n <= f.csvItems; ++n) {
            AddColumns(f.members, name + "." + std::to_string(n) + ".", isExtra, out);
          }
        }
        break;
      default:
        out.push_back({name, isExtra});
    }
  }
}

void AddCells(Fields fields, const Row* row, Cells& out);

// The cells of a Joined list of `count` items: each member's values of every item, separated by
// ";"; empty when no item has one.
void AddJoinedCells(const Field& f, const Row* has, std::size_t count, Cells& out) {
  std::vector<Cells> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Row item = f.item(*has, i);
    AddCells(f.members, &item, items[i]);
  }
  Cells members;
  AddCells(f.members, nullptr, members);
  for (std::size_t m = 0; m < members.size(); ++m) {
    for (const Cells& item : items) {
      members[m].has = members[m].has || item[m].has;
      members[m].words = members[m].words || item[m].words;
    }
    if (!members[m].has) continue;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) members[m].text += ';';
      members[m].text += items[i][m].text;
    }
  }
  out.insert(out.end(), members.begin(), members.end());
}

// A list of words in one field, separated by ";"; empty for none.
Cell WordsCell(const Field& f, const Row* has) {
  Cell cell;
  for (const std::string& word : has != nullptr ? f.words(*has) : std::span<const std::string>()) {
    if (cell.has) cell.text += ';';
    cell.text += word;
    cell.has = true;
    cell.words = true;
  }
  return cell;
}

// The cells of the row under the columns of AddColumns; a null row has none of the fields.
void AddCells(Fields fields, const Row* row, Cells& out) {
  for (const Field& f : fields) {
    if (f.csv == CsvForm::JsonOnly || f.csv == CsvForm::Rows) continue;
    const Row* has =
        row != nullptr && ShowsField(f, *row) && (f.present == nullptr || f.present(*row))
            ? row
            : nullptr;
    switch (f.type) {
      case FieldType::Object:
        AddCells(f.members, has, out);
        break;
      case FieldType::Shares:
        for (std::size_t i = 0; i < f.names.size(); ++i) {
          out.push_back(has != nullptr ? CellOf(f.share(*has, i)) : Cell{});
        }
        break;
      case FieldType::List: {
        const std::size_t count = has != nullptr ? f.count(*has) : 0;
        if (f.csv != CsvForm::Joined) {
          for (std::size_t n = 0; n < static_cast<std::size_t>(f.csvItems); ++n) {
            if (n < count) {
              const Row item = f.item(*has, n);
              AddCells(f.members, &item, out);
            } else {
              AddCells(f.members, nullptr, out);
            }
          }
          break;
        }
        out.push_back(has != nullptr ? Cell{std::to_string(count), true} : Cell{});
        AddJoinedCells(f, has, count, out);
        break;
      }
      case FieldType::Lines:
        if (has != nullptr) {
          JoinedLines lines;
          PrintedLineReader reader(lines);
          f.lines(*has, reader);
          reader.Finish();
          out.push_back({std::move(lines.text), true, true});
        } else {
          out.emplace_back();
        }
        break;
      case FieldType::Words:
        out.push_back(WordsCell(f, has));
        break;
      default:
        out.push_back(has != nullptr ? CellOf(f.value(*has)) : Cell{});
    }
  }
}

// A text that a spreadsheet would take for a formula ("=1+2", "-3 ly", "@SUM(A1)") is written
// after a "'", which it shows as text; numbers are never texts.
bool IsFormulaStart(std::string_view text) {
  return !text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos;
}

void AppendRow(std::string& out, const std::vector<std::string_view>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

// The table: a header row, then a row per row; an extra column only when a row has a value
// there.
std::string Table(const std::vector<Column>& columns, const std::vector<Cells>& rows) {
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const bool used =
        std::any_of(rows.begin(), rows.end(), [c](const Cells& r) { return r[c].has; });
    if (!columns[c].extra || used) kept.push_back(c);
  }
  std::string out;
  std::vector<std::string_view> fields(kept.size());
  std::vector<std::string> guarded(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) fields[k] = columns[kept[k]].name;
  AppendRow(out, fields);
  for (const Cells& row : rows) {
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const Cell& cell = row[kept[k]];
      fields[k] = cell.text;
      if (cell.words && IsFormulaStart(cell.text)) {
        guarded[k] = "'" + cell.text;
        fields[k] = guarded[k];
      }
    }
    AppendRow(out, fields);
  }
  return out;
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvTable(const std::vector<CsvPart>& parts, const std::vector<Row>& rows) {
  std::vector<Column> columns;
  for (const CsvPart& part : parts) {
    const std::size_t earlier = columns.size();
    AddColumns(part.fields, "", false, columns);
    for (std::size_t c = earlier; c < columns.size(); ++c) {
      const auto clashes = [&](const Column& other) { return other.name == columns[c].name; };
      if (std::any_of(columns.begin(), columns.begin() + static_cast<std::ptrdiff_t>(earlier),
                      clashes)) {
        columns[c].name = std::string(part.clashPrefix) + columns[c].name;
      }
    }
  }
  std::vector<Cells> cells(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const CsvPart& part : parts) AddCells(part.fields, &rows[r], cells[r]);
  }
  return Table(columns, cells);
}

namespace {

// Calls each(row) with the row of every system of the sectors, in their order.
template <typename Each>
void ForEachSystem(const SurveyedSectors& sectors, Each each) {
  for (const SurveyedSector& sector : sectors) {
    Row row;
    row.sector = sector.name;
    row.systems = &sector.systems;
    row.campaign = sector.campaign;
    row.players = sector.players;
    for (const SystemValues& system : sector.systems) {
      row.system = &system;
      each(row);
    }
  }
}

}  // namespace

std::string BodiesCsv(const SurveyedSectors& sectors) {
  std::vector<Row> rows;
  ForEachSystem(sectors, [&rows](Row row) {
    for (const BodyFigures& body : row.system->bodies) {
      row.body = &body;
      rows.push_back(row);
    }
  });
  return CsvTable({kDocumentFields, kSystemFields, {kBodyFields, "body."}}, rows);
}

std::string SystemsCsv(const SurveyedSectors& sectors) {
  std::vector<Row> rows;
  ForEachSystem(sectors, [&rows](const Row& row) { rows.push_back(row); });
  // The summaries stay where they are made while the rows point at them.
  std::vector<SystemSummary> summaries(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    summaries[i] = Summarise(*rows[i].system);
    rows[i].summary = &summaries[i];
  }
  return CsvTable({kDocumentFields, kSystemSummaryFields}, rows);
}

}  // namespace sw::batch
