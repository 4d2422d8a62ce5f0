// Texts with a fixed capacity: storing a longer text keeps its first characters. Texts compare
// character by character by character code, a proper prefix being the smaller.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

template <std::size_t Capacity>
class BoundedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  BoundedText() = default;
  BoundedText(std::string_view text) { Assign(text); }    // NOLINT: texts convert freely
  BoundedText(const char* text) { Assign(text); }         // NOLINT
  BoundedText(const std::string& text) { Assign(text); }  // NOLINT
  BoundedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  BoundedText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }
  BoundedText& operator=(const char* text) {
    Assign(text);
    return *this;
  }

  void Assign(std::string_view text) {
    text_.assign(text.substr(0, std::min(Capacity, text.size())));
  }
  void Append(std::string_view text) {
    text_.append(text.substr(0, Capacity - std::min(Capacity, text_.size())));
  }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  // The character at 1-based position; a space beyond the text's length.
  char At(std::size_t position) const {
    return position >= 1 && position <= text_.size() ? text_[position - 1] : ' ';
  }
  // Sets the character at 1-based position (1..Capacity), padding a shorter text with spaces.
  void SetAt(std::size_t position, char c) {
    if (position < 1 || position > Capacity) return;
    if (text_.size() < position) text_.resize(position, ' ');
    text_[position - 1] = c;
  }

  // std::string compares through char_traits<char>, which orders characters as unsigned codes.
  friend bool operator==(const BoundedText& a, const BoundedText& b) { return a.text_ == b.text_; }
  friend std::strong_ordering operator<=>(const BoundedText& a, const BoundedText& b) {
    return a.text_.compare(b.text_) <=> 0;
  }

 private:
  std::string text_;
};

}  // namespace sw
