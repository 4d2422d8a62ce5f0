#include "batch/report_json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "batch/report_fields.h"
#include "batch/sector_operations.h"
#include "platform/format.h"
#include "platform/screen_image.h"

namespace sw::batch {

namespace {

// Where in [in, end) the first byte is that a JSON string cannot hold as it is: a control
// character, a quote, a backslash or a byte of the upper half of the code page; `end` when there
// is none. Sixteen bytes are looked at a time where the processor has SSE2, else eight, in a
// 64-bit word: there the lowest flagged byte of each test is always a byte that it looks for
// (borrows and carries only flag bytes above a flagged one).
const char* FirstToEscape(const char* in, const char* end) {
#if defined(__SSE2__)
  // Sixteen bytes at a time: a signed compare with 32 finds the control characters and the
  // bytes from 128 on at once.
  if (end - in >= 16) {
    const __m128i space = _mm_set1_epi8(32), del = _mm_set1_epi8(127);
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    const auto flags = [&](const char* at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i flagged =
          _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)),
                       _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
      return static_cast<unsigned>(_mm_movemask_epi8(flagged));
    };
    const char* const last = end - 16;  // the last sixteen bytes, looked at last
    for (; in < last; in += 16) {
      if (const unsigned f = flags(in); f != 0) return in + std::countr_zero(f);
    }
    // The bytes of the last sixteen before `in` are known to stand for themselves.
    const unsigned f = flags(last);
    return f != 0 ? last + std::countr_zero(f) : end;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  const auto flags = [](std::uint64_t word) {
    const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
    const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
    const std::uint64_t above126 = ((word + kOnes) | word) & kHighBits;
    return below32 | above126 | zeroBytes(word ^ ('"' * kOnes)) | zeroBytes(word ^ ('\\' * kOnes));
  };
  if (end - in < 8) {
    for (; in != end; ++in) {
      const auto byte = static_cast<unsigned char>(*in);
      if (byte < 32 || byte >= 127 || byte == '"' || byte == '\\') break;
    }
    return in;
  }
  const char* const last = end - 8;  // the last eight bytes, looked at last
  std::uint64_t word;
  for (; in < last; in += 8) {
    std::memcpy(&word, in, 8);
    if (const std::uint64_t flagged = flags(word); flagged != 0) {
      return in + std::countr_zero(flagged) / 8;
    }
  }
  // The bytes of the last eight before `in` are known to stand for themselves, so they raise no
  // flag.
  std::memcpy(&word, last, 8);
  const std::uint64_t flagged = flags(word);
  return flagged != 0 ? last + std::countr_zero(flagged) / 8 : end;
}

// The UTF-8 bytes of each character of the upper half of the code page, and their number.
struct Utf8Table {
  std::array<std::array<char, 4>, 128> bytes{};
  std::array<std::uint8_t, 128> sizes{};
};
const Utf8Table& UpperHalfInUtf8() {
  static const Utf8Table table = [] {
    Utf8Table t;
    for (int i = 0; i < 128; ++i) {
      const std::string utf8 = Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(128 + i)));
      t.sizes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(utf8.size());
      utf8.copy(t.bytes[static_cast<std::size_t>(i)].data(), 4);
    }
    return t;
  }();
  return table;
}

// The output of a report: pieces written in place into a block of its own, which goes to the end
// of the text whenever it fills and when the writer is done (so the text is written once, never
// cleared first).
class JsonBuffer {
 public:
  explicit JsonBuffer(std::string& text) : text_(text) {}
  ~JsonBuffer() { Flush(); }
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;

  // Room for n more characters at Here(); n at most kRoom.
  [[gnu::always_inline]] void Reserve(std::size_t n) {
    if (kBlock - size_ < n) [[unlikely]]
      Flush();
  }
  char* Here() { return block_ + size_; }

  [[gnu::always_inline]] void Put(std::string_view piece) {
    if (piece.size() > kRoom) [[unlikely]] {
      Flush();
      text_.append(piece);
      return;
    }
    Reserve(piece.size());
    CopyPiece(Here(), piece.data(), piece.size());
    size_ += piece.size();
  }
  [[gnu::always_inline]] void Put(char c) {
    Reserve(1);
    block_[size_++] = c;
  }
  void Indent(int depth) {
    const auto n = static_cast<std::size_t>(2 * depth);
    Reserve(n);
    std::memset(Here(), ' ', n);
    size_ += n;
  }
  // Characters of a JSON string, without its quotes.
  void PutEscaped(std::string_view text) {
    // At most six characters for each: a \u escape.
    constexpr std::size_t kSlice = kRoom / 6;
    while (text.size() > kSlice) {
      PutEscaped(text.substr(0, kSlice));
      text.remove_prefix(kSlice);
    }
    const char* in = text.data();
    const char* const end = in + text.size();
    Reserve(6 * text.size());
    char* out = Here();
    while (in != end) {
      const char* run = in;  // characters that stand for themselves are copied in runs
      in = FirstToEscape(in, end);
      CopyPiece(out, run, static_cast<std::size_t>(in - run));
      out += in - run;
      if (in == end) break;
      const auto byte = static_cast<unsigned char>(*in++);
      if (byte == '"' || byte == '\\') {
        *out++ = '\\';
        *out++ = static_cast<char>(byte);
      } else if (byte < 32 || byte == 127) {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escape[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
        std::memcpy(out, escape, sizeof escape);
        out += sizeof escape;
      } else {
        const Utf8Table& utf8 = UpperHalfInUtf8();
        const std::size_t i = byte - 128;
        std::memcpy(out, utf8.bytes[i].data(), 4);
        out += utf8.sizes[i];
      }
    }
    size_ = static_cast<std::size_t>(out - block_);
  }
  void PutString(std::string_view text) {
    Put('"');
    PutEscaped(text);
    Put('"');
  }
  // A JSON string of a UTF-8 text: its quotes, backslashes and control characters escaped, every
  // other byte as it is.
  void PutUtf8String(std::string_view text) {
    Put('"');
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte == 127 || c == '"' || c == '\\') {
        PutEscaped(std::string_view(&c, 1));
      } else {
        Put(c);
      }
    }
    Put('"');
  }
  void PutInteger(long long value) {
    Reserve(24);
    size_ = static_cast<std::size_t>(std::to_chars(Here(), Here() + 24, value).ptr - block_);
  }
  void PutNumber(double value) {
    if (!std::isfinite(value)) {
      Put("null");
    } else if (value == 0) {
      Put('0');  // also -0
    } else if (!PutShortNumber(value)) {
      Reserve(32);
      size_ = static_cast<std::size_t>(std::to_chars(Here(), Here() + 32, value).ptr - block_);
    }
  }
  void PutValue(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        Put("null");
        break;
      case Value::Kind::Integer:
        PutInteger(v.AsInteger());
        break;
      case Value::Kind::Number:
        PutNumber(v.AsNumber());
        break;
      case Value::Kind::Text:
        PutString(v.AsText());
        break;
      case Value::Kind::Utf8:
        PutUtf8String(v.AsText());
        break;
      case Value::Kind::Boolean:
        Put(v.AsBoolean() ? "true" : "false");
        break;
      case Value::Kind::Absent:
        break;
    }
  }

 private:
  // A number with at most six decimals (most of a report's rounded figures and whole numbers), as
  // std::to_chars writes it: its fixed-point text, when that is the shortest text that reads back
  // as the number and is not longer than its exponent form. False for any other number.
  bool PutShortNumber(double value) {
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const double size = std::fabs(value);
    // With D its digits for six decimals, size x 10^6 lies within 2^-52 of itself of D (the
    // two roundings of the number and of the product): near enough below 2^50 to tell D, and
    // below 2^52 no other six-decimal digits read back as the number. Fewer decimals would do
    // exactly where D ends in zeros (the same decimal number), and no other digits would.
    const double scaled = size * 1e6;
    if (!(scaled < 0x1p50)) return false;
    const double whole = std::rint(scaled);
    if (std::fabs(scaled - whole) > scaled * 3e-16) return false;
    std::uint64_t digits = static_cast<std::uint64_t>(whole);
    if (static_cast<double>(digits) / 1e6 != size) return false;
    int decimals = 6;
    while (decimals > 0 && digits % 10 == 0) {
      digits /= 10;
      --decimals;
    }
    char text[24];
    const auto length =
        static_cast<std::size_t>(std::to_chars(text, text + sizeof text, digits).ptr - text);
    // The exponent form: the significant digits, a point after the first of several, "e+NN".
    std::size_t significant = length;
    if (decimals == 0) {
      for (std::uint64_t d = digits; d % 10 == 0; d /= 10) --significant;
    }
    const std::size_t exponentForm = significant + (significant > 1 ? 1 : 0) + 4;
    const bool belowOne = digits < kPowers[decimals];
    const std::size_t fixedForm = decimals == 0 ? length
                                  : belowOne    ? 2 + static_cast<std::size_t>(decimals)
                                                : length + 1;
    if (fixedForm > exponentForm) return false;
    Reserve(32);
    char* out = Here();
    if (value < 0) *out++ = '-';
    if (decimals == 0) {
      out = std::copy(text, text + length, out);
    } else if (belowOne) {
      *out++ = '0';
      *out++ = '.';
      out = std::fill_n(out, static_cast<std::size_t>(decimals) - length, '0');
      out = std::copy(text, text + length, out);
    } else {
      const std::size_t point = length - static_cast<std::size_t>(decimals);
      out = std::copy(text, text + point, out);
      *out++ = '.';
      out = std::copy(text + point, text + length, out);
    }
    size_ = static_cast<std::size_t>(out - block_);
    return true;
  }

  static constexpr std::size_t kBlock = 32768;
  static constexpr std::size_t kRoom = 4096;  // the most a piece reserves

  void Flush() {
    text_.append(block_, size_);
    size_ = 0;
  }

  std::string& text_;
  char block_[kBlock];  // only what was written is read
  std::size_t size_ = 0;
};

// The members of an object written as the report writes them, made once for the fields: for
// each field the comma, the line break, the indent of its depth, its quoted name and the colon;
// with the same for its members and shares.
struct JsonMember {
  Field field;  // a copy, beside its key
  std::string key;
  std::vector<JsonMember> members;
  std::vector<std::string> shareKeys;
  std::string itemStart;  // lists and lines: the comma, the line break and the indent of an item
  std::string lineStart;  // lines: the same and the quote that opens the line's string
};

// The comma, the line break, the indent, the quoted name and the colon; without its comma for the
// first member.
std::string KeyPiece(std::string_view name, int depth) {
  std::string key = ",\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  {
    JsonBuffer buffer(key);
    buffer.PutString(name);
    buffer.Put(": ");
  }
  return key;
}

// The members of the fields of an object whose members are indented for `depth`.
std::vector<JsonMember> MembersOf(Fields fields, int depth) {
  std::vector<JsonMember> members;
  for (const Field& f : fields) {
    JsonMember m;
    m.field = f;
    m.key = KeyPiece(f.name, depth);
    // An object's members one step deeper; a list's items one step deeper, their members two.
    if (f.type == FieldType::Object) m.members = MembersOf(f.members, depth + 1);
    if (f.type == FieldType::List) m.members = MembersOf(f.members, depth + 2);
    for (const std::string_view name : f.names) m.shareKeys.push_back(KeyPiece(name, depth + 1));
    m.itemStart = ",\n" + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    m.lineStart = m.itemStart + '"';
    members.push_back(std::move(m));
  }
  return members;
}

// A printed report's lines as the items of a JSON array of strings, indented for `depth`.
class JsonLines {
 public:
  // start: the comma, the line break, the indent and the quote that open an item.
  JsonLines(JsonBuffer& out, std::string_view start) : out_(out), start_(start) {}

  // The characters a JSON string holds as they are stop at nothing else.
  static const char* Scan(const char* in, const char* end) { return FirstToEscape(in, end); }
  void StartLine() {
    // The first line goes without the comma.
    out_.Put(any_ ? start_ : start_.substr(1));
    any_ = true;
  }
  void Run(std::string_view characters) { out_.Put(characters); }
  void Special(unsigned char byte) {
    out_.PutEscaped(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
  void EndLine() { out_.Put('"'); }
  bool Any() const { return any_; }

 private:
  JsonBuffer& out_;
  std::string_view start_;
  bool any_ = false;
};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // The object of the members for the row, closed at the indent of depth.
  void Object(const std::vector<JsonMember>& members, const Row& row, int depth) {
    out_.Put('{');
    bool any = false;
    for (const JsonMember& m : members) Member(m, row, depth + 1, any);
    Close('}', any, depth);
  }

 private:
  void Key(std::string_view key, bool& any) {
    out_.Put(any ? key : key.substr(1));
    any = true;
  }
  void Close(char bracket, bool any, int depth) {
    if (any) {
      out_.Put('\n');
      out_.Indent(depth);
    }
    out_.Put(bracket);
  }

  // An array of UTF-8 texts.
  void Words(const JsonMember& m, std::span<const std::string> words, int depth) {
    out_.Put('[');
    for (std::size_t i = 0; i < words.size(); ++i) {
      out_.Put(i == 0 ? std::string_view(m.itemStart).substr(1) : m.itemStart);
      out_.PutUtf8String(words[i]);
    }
    Close(']', !words.empty(), depth);
  }

  void Member(const JsonMember& m, const Row& row, int depth, bool& any) {
    const Field& f = m.field;
    if (!ShowsField(f, row)) return;
    if (f.value != nullptr) {
      const Value v = f.value(row);
      if (v.kind() == Value::Kind::Absent) return;
      Key(m.key, any);
      out_.PutValue(v);
      return;
    }
    if (f.present != nullptr && !f.present(row)) return;
    Key(m.key, any);
    switch (f.type) {
      case FieldType::Object:
        Object(m.members, row, depth);
        break;
      case FieldType::Shares: {
        out_.Put('{');
        bool shares = false;
        for (std::size_t i = 0; i < f.names.size(); ++i) {
          const Value v = f.share(row, i);
          if (v.kind() == Value::Kind::Absent) continue;
          Key(m.shareKeys[i], shares);
          out_.PutValue(v);
        }
        Close('}', shares, depth);
        break;
      }
      case FieldType::List: {
        out_.Put('[');
        const std::size_t count = f.count(row);
        const std::string_view start = m.itemStart;
        for (std::size_t i = 0; i < count; ++i) {
          out_.Put(i == 0 ? start.substr(1) : start);
          Object(m.members, f.item(row, i), depth + 1);
        }
        Close(']', count > 0, depth);
        break;
      }
      case FieldType::Lines: {
        out_.Put('[');
        JsonLines lines(out_, m.lineStart);
        PrintedLineReader reader(lines);
        f.lines(row, reader);
        reader.Finish();
        Close(']', lines.Any(), depth);
        break;
      }
      case FieldType::Words:
        Words(m, f.words(row), depth);
        break;
      default:
        break;
    }
  }

  JsonBuffer out_;
};

}  // namespace

void AppendJsonNumber(std::string& out, double value) {
  JsonBuffer(out).PutNumber(value);
}

std::string JsonString(std::string_view text) {
  std::string out;
  JsonBuffer(out).PutString(text);
  return out;
}

std::string JsonNumber(double value) {
  std::string out;
  AppendJsonNumber(out, value);
  return out;
}

std::string ReportJson(const std::string& sectorName, const std::vector<SystemValues>& systems,
                       const campaign::Campaign* campaign, bool players) {
  std::string out;
  AppendReportJson(out, sectorName, systems, campaign, players);
  return out;
}

void AppendJsonObject(std::string& out, Fields fields, const Row& row) {
  JsonWriter(out).Object(MembersOf(fields, 1), row, 0);
}

void AppendReportJson(std::string& out, const std::string& sectorName,
                      const std::vector<SystemValues>& systems, const campaign::Campaign* campaign,
                      bool players) {
  static const std::vector<JsonMember> kDocument = MembersOf(kDocumentFields, 1);
  Row row;
  row.sector = sectorName;
  row.systems = &systems;
  row.campaign = campaign;
  row.players = players;
  JsonWriter(out).Object(kDocument, row, 0);
  out += '\n';
}

}  // namespace sw::batch
