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

// Whether a byte is one that a JSON string cannot hold as it is: a control character, a quote, a
// backslash or a byte of the upper half of the code page.
constexpr bool ToEscape(unsigned char byte) {
  return byte < 32 || byte >= 127 || byte == '"' || byte == '\\';
}

// The bytes of a 64-bit word (in memory order) that are to be escaped, each flagged by its high
// bit: the lowest flagged byte of each test is always one that it looks for (borrows and carries
// only flag bytes above a flagged one), so the lowest flag is the first byte to escape.
constexpr std::uint64_t EscapeFlags(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighBits = 0x8080808080808080u;
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
  const std::uint64_t below32 = (word - 32 * kOnes) & ~word & kHighBits;
  const std::uint64_t above126 = ((word + kOnes) | word) & kHighBits;
  return below32 | above126 | zeroBytes(word ^ ('"' * kOnes)) | zeroBytes(word ^ ('\\' * kOnes));
}

// Where a copy of the characters that stand for themselves stopped: at the first byte to escape
// in the input (or its end), and the same place in the output.
struct Copied {
  const char* in;
  char* out;
};

// The n bytes at `in` (from one Word to two) copied to `out` as two overlapping words, tested in
// registers; gives how many of them stand for themselves before the first to escape.
template <class Word>
[[gnu::always_inline]] inline std::size_t CopyTwoWords(const char* in, std::size_t n, char* out) {
  constexpr std::size_t kSize = sizeof(Word);
  // The flags of the word's own bytes (a narrower word's missing bytes count as zeros).
  constexpr std::uint64_t kOwn =
      kSize == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * kSize)) - 1;
  Word head, tail;
  std::memcpy(&head, in, kSize);
  std::memcpy(&tail, in + n - kSize, kSize);
  std::memcpy(out, &head, kSize);
  std::memcpy(out + n - kSize, &tail, kSize);
  if (const std::uint64_t f = EscapeFlags(head) & kOwn; f != 0) {
    return static_cast<std::size_t>(std::countr_zero(f) / 8);
  }
  if (const std::uint64_t f = EscapeFlags(tail) & kOwn; f != 0) {
    return n - kSize + static_cast<std::size_t>(std::countr_zero(f) / 8);
  }
  return n;
}

// Copies [in, end) to `out` up to the first byte to escape (ToEscape), looking at each byte once:
// sixteen bytes are loaded, tested and stored at a time with SSE2 (else eight, in a word), whatever
// the test finds (the bytes stored past the stop are written over later); the last fifteen or
// fewer in two overlapping words of eight or four (CopyTwoWords), or byte by byte. `out` has
// room for the bytes and sixteen more.
[[gnu::always_inline]] inline Copied CopyUntilEscape(const char* in, const char* end, char* out) {
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(32), del = _mm_set1_epi8(127);
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
  for (; end - in >= 16; in += 16, out += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    // A signed compare with 32 finds the control characters and the bytes from 128 on at once.
    const __m128i flagged =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
    if (const auto f = static_cast<unsigned>(_mm_movemask_epi8(flagged)); f != 0) {
      const int n = std::countr_zero(f);
      return {in + n, out + n};
    }
  }
#else
  for (; end - in >= 16; in += 8, out += 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    std::memcpy(out, &word, 8);
    if (const std::uint64_t f = EscapeFlags(word); f != 0) {
      const int n = std::countr_zero(f) / 8;
      return {in + n, out + n};
    }
  }
#endif
  const auto n = static_cast<std::size_t>(end - in);
  if (n >= 4) {
    const std::size_t stop =
        n >= 8 ? CopyTwoWords<std::uint64_t>(in, n, out) : CopyTwoWords<std::uint32_t>(in, n, out);
    return {in + stop, out + stop};
  }
  for (; in != end && !ToEscape(static_cast<unsigned char>(*in)); ++in) *out++ = *in;
  return {in, out};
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

// A text made once and written often (a member's key, the start of an item): kept in a block of
// room to spare as well, so that a short one is copied in a few wide moves of the same size
// whatever its length.
class ShortText {
 public:
  static constexpr std::size_t kMoved = 48;  // the bytes a short text's copy moves

  ShortText() = default;
  explicit ShortText(std::string text) : text_(std::move(text)) {
    text_.copy(block_, std::min(text_.size(), kMoved));
  }
  std::string_view View() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool IsShort() const { return text_.size() <= kMoved; }
  // The block from byte `skip` (0 or 1) on: kMoved bytes of which the first size() - skip are
  // the text's.
  const char* Block(std::size_t skip) const { return block_ + skip; }

 private:
  std::string text_;
  char block_[kMoved + 16] = {};
};

// The output of a report: pieces written in place at the end of the text, which grows a block at a
// time ahead of them (so each character is written once, where it stays) and is cut back to what
// was written when the writer is done.
class JsonBuffer {
 public:
  explicit JsonBuffer(std::string& text)
      : text_(text), data_(text.data()), size_(text.size()), room_(text.size()) {}
  ~JsonBuffer() { text_.resize(size_); }
  JsonBuffer(const JsonBuffer&) = delete;
  JsonBuffer& operator=(const JsonBuffer&) = delete;

  // Room for n more characters at Here().
  [[gnu::always_inline]] void Reserve(std::size_t n) {
    if (room_ - size_ < n) [[unlikely]]
      Grow(n);
  }
  char* Here() { return data_ + size_; }

  [[gnu::always_inline]] void Put(std::string_view piece) {
    Reserve(piece.size());
    CopyPiece(Here(), piece.data(), piece.size());
    size_ += piece.size();
  }
  [[gnu::always_inline]] void Put(char c) {
    Reserve(1);
    data_[size_++] = c;
  }
  // The text without its first `skip` characters (0 or 1).
  [[gnu::always_inline]] void Put(const ShortText& text, std::size_t skip) {
    if (!text.IsShort()) [[unlikely]] {
      Put(text.View().substr(skip));
      return;
    }
    Reserve(ShortText::kMoved);
    std::memcpy(Here(), text.Block(skip), ShortText::kMoved);
    size_ += text.size() - skip;
  }
  // A line break, the indent of `depth` and the bracket that closes an object or array: for the
  // indents of a report (at most sixteen spaces) in moves of one size, as a key is copied.
  void PutClose(int depth, char bracket) {
    static constexpr std::size_t kMost = kShortFixedRoom;  // the blanks of kBlanks
    const auto n = static_cast<std::size_t>(2 * depth);
    Reserve(std::max(n, kMost) + 2);
    char* out = Here();
    *out++ = '\n';
    if (n <= kMost) [[likely]] {
      std::memcpy(out, kBlanks, kMost);
    } else {
      std::memset(out, ' ', n);
    }
    out[n] = bracket;
    size_ += n + 2;
  }
  // Characters of a JSON string, without its quotes.
  void PutEscaped(std::string_view text) {
    // At most six characters for each (a \u escape), and sixteen over for the copy's stores.
    const char* in = text.data();
    const char* const end = in + text.size();
    Reserve(6 * text.size() + 16);
    char* out = Here();
    while (true) {
      const Copied copied = CopyUntilEscape(in, end, out);  // in runs that stand for themselves
      in = copied.in;
      out = copied.out;
      if (in == end) break;
      out = PutEscape(out, static_cast<unsigned char>(*in++));
    }
    size_ = static_cast<std::size_t>(out - data_);
  }
  // The escape of a byte that CopyUntilEscape stops at, at `out`; gives its end.
  static char* PutEscape(char* out, unsigned char byte) {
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
    return out;
  }
  // One of JSON's words (null, true, false), in one move of eight bytes.
  template <std::size_t N>
  [[gnu::always_inline]] void PutWord(const char (&word)[N]) {
    static_assert(N <= 8);
    char block[8] = {};
    std::memcpy(block, word, N);
    Reserve(8);
    std::memcpy(Here(), block, 8);
    size_ += N - 1;
  }
  // The end of what was written at Here().
  void Advance(char* to) { size_ = static_cast<std::size_t>(to - data_); }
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
    char* out = Here();
    if (value < 0) *out++ = '-';
    const std::uint64_t size =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    Advance(PutDecimal(out, size));
  }
  void PutNumber(double value) {
    if (!std::isfinite(value)) {
      PutWord("null");
    } else if (value == 0) {
      Put('0');  // also -0
    } else if (!PutShortNumber(value)) {
      Reserve(32);
      size_ = static_cast<std::size_t>(std::to_chars(Here(), Here() + 32, value).ptr - data_);
    }
  }
  void PutValue(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        PutWord("null");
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
        if (v.AsBoolean()) {
          PutWord("true");
        } else {
          PutWord("false");
        }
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
    const auto length = static_cast<std::size_t>(PutDecimal(text, digits) - text);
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
    // The pieces are moved in blocks of one size (at most 16 digits, below 2^50; at most six
    // decimals), whatever lies beyond them written over next or left beyond the end.
    Reserve(32);
    char* out = Here();
    if (value < 0) *out++ = '-';
    if (decimals == 0) {
      std::memcpy(out, text, 16);
      out += length;
    } else if (belowOne) {
      const std::size_t zeros = static_cast<std::size_t>(decimals) - length;
      std::memcpy(out, "0.000000", 8);  // "0." and at most five zeros: the digits are not 0
      out += 2 + zeros;
      std::memcpy(out, text, 8);
      out += length;
    } else {
      const std::size_t point = length - static_cast<std::size_t>(decimals);
      std::memcpy(out, text, 16);
      out += point;
      *out++ = '.';
      std::memcpy(out, text + point, 8);
      out += length - point;
    }
    size_ = static_cast<std::size_t>(out - data_);
    return true;
  }

  static constexpr std::size_t kBlock = 32768;

  void Grow(std::size_t n) {
    room_ = size_ + std::max(n, kBlock);
    text_.resize(room_);
    data_ = text_.data();
  }

  std::string& text_;
  char* data_;
  std::size_t size_;  // written
  std::size_t room_;  // the text's size, written or not
};

// The members of an object written as the report writes them, made once for the fields: for
// each field the comma, the line break, the indent of its depth, its quoted name and the colon;
// with the same for its members and shares.
struct JsonMember {
  Field field;  // a copy, beside its key
  ShortText key;
  std::vector<JsonMember> members;
  std::vector<ShortText> shareKeys;
  ShortText itemStart;  // lists and lines: the comma, the line break and the indent of an item
  ShortText lineStart;  // lines: the same and the quote that opens the line's string
};

// The comma, the line break, the indent, the quoted name and the colon; without its comma for the
// first member.
ShortText KeyPiece(std::string_view name, int depth) {
  std::string key = ",\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  {
    JsonBuffer buffer(key);
    buffer.PutString(name);
    buffer.Put(": ");
  }
  return ShortText(std::move(key));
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
    const std::string itemStart =
        ",\n" + std::string(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    m.itemStart = ShortText(itemStart);
    m.lineStart = ShortText(itemStart + '"');
    members.push_back(std::move(m));
  }
  return members;
}

// A printed report's lines as the items of a JSON array of strings, indented for `depth`, read as
// the printer's text reads (PrintedLineReader): each line feed ends a line, other control bytes
// are dropped, and a last line without its line feed counts (Finish) when it holds something.
// Each text is escaped as it is copied, in one pass.
class JsonLines final : public ReportOutput {
 public:
  // start: the comma, the line break, the indent and the quote that open an item.
  JsonLines(JsonBuffer& out, const ShortText& start) : out_(out), start_(start) {}

  void Print(std::string_view text, bool lineEnd) override {
    const char* in = text.data();
    const char* const end = in + text.size();
    // Room for the longest the text can make: a line feed and a character after it for every
    // byte (a line closed, the next opened), with the wide moves of the copies.
    out_.Reserve(Room((start_.size() + 6) * text.size() + 17));
    char* out = out_.Here();
    while (in != end) {
      const auto first = static_cast<unsigned char>(*in);
      if (!open_) {
        if (first < 32 || first == 127) {  // nothing opens the line yet
          ++in;
          if (first == '\n') out = EndLine(out);
          continue;
        }
        out = Open(out);
      }
      const Copied copied = CopyUntilEscape(in, end, out);
      in = copied.in;
      out = copied.out;
      if (in != end) {
        const auto byte = static_cast<unsigned char>(*in++);
        if (byte == '\n') {
          out = EndLine(out);
        } else if (byte >= 32 && byte != 127) {
          out = JsonBuffer::PutEscape(out, byte);
        }
      }
    }
    if (lineEnd) out = EndLine(out);  // CR LF: the carriage return is dropped
    out_.Advance(out);
  }
  void Finish() {
    if (!open_) return;
    out_.Reserve(Room(1));
    out_.Advance(EndLine(out_.Here()));
  }
  bool Any() const { return any_; }

 private:
  // The end of a line at `out` (opened first when nothing has), which has room for Room(1).
  char* EndLine(char* out) {
    if (!open_) out = Open(out);
    *out++ = '"';
    open_ = false;
    return out;
  }
  // The start of a line at `out`, which has room for Room(0) (the first line goes without the
  // comma).
  char* Open(char* out) {
    const std::size_t skip = any_ ? 0 : 1;
    const std::string_view start = start_.View().substr(skip);
    if (start_.IsShort()) {
      std::memcpy(out, start_.Block(skip), ShortText::kMoved);
    } else {
      std::memcpy(out, start.data(), start.size());
    }
    any_ = open_ = true;
    return out + start.size();
  }
  // Room for n characters after a line's start.
  std::size_t Room(std::size_t n) const { return std::max(start_.size(), ShortText::kMoved) + n; }

  JsonBuffer& out_;
  const ShortText& start_;
  bool any_ = false;   // a line has been written
  bool open_ = false;  // a line has started and not ended
};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // The object of the members for the row, closed at the indent of depth.
  void Object(const std::vector<JsonMember>& members, const Row& row, int depth) {
    out_.Put('{');
    bool any = false;
    // Whether the row tells every field (ShowsField), asked once for all its members.
    const bool all = ShowsAllFields(row);
    for (const JsonMember& m : members) {
      if (all || m.field.charted) Member(m, row, depth + 1, any);
    }
    Close('}', any, depth);
  }

 private:
  void Key(const ShortText& key, bool& any) {
    out_.Put(key, any ? 0 : 1);
    any = true;
  }
  void Close(char bracket, bool any, int depth) {
    if (any) {
      out_.PutClose(depth, bracket);
    } else {
      out_.Put(bracket);
    }
  }

  // An array of UTF-8 texts.
  void Words(const JsonMember& m, std::span<const std::string> words, int depth) {
    out_.Put('[');
    for (std::size_t i = 0; i < words.size(); ++i) {
      out_.Put(m.itemStart, i == 0 ? 1 : 0);
      out_.PutUtf8String(words[i]);
    }
    Close(']', !words.empty(), depth);
  }

  // A member that the row tells (ShowsField), when it has a value.
  void Member(const JsonMember& m, const Row& row, int depth, bool& any) {
    const Field& f = m.field;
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
        for (std::size_t i = 0; i < count; ++i) {
          out_.Put(m.itemStart, i == 0 ? 1 : 0);
          Object(m.members, f.item(row, i), depth + 1);
        }
        Close(']', count > 0, depth);
        break;
      }
      case FieldType::Lines: {
        out_.Put('[');
        JsonLines lines(out_, m.lineStart);
        f.lines(row, lines);
        lines.Finish();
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
