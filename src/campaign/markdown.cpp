#include "campaign/markdown.h"

#include <md4c-html.h>

#include <array>
#include <new>
#include <string_view>

namespace sw::campaign {

namespace {

constexpr unsigned kDialect = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;

void Append(const MD_CHAR* text, MD_SIZE size, void* html) {
  static_cast<std::string*>(html)->append(text, size);
}

// Whether an address, as md4c writes it into an attribute (with "&amp;" for "&"), is one a page
// may follow: relative, or of the schemes http, https and mailto. Browsers skip blanks and
// control characters in a scheme, so they are skipped here too.
bool IsSafeAddress(std::string_view address) {
  std::string scheme;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (static_cast<unsigned char>(c) <= ' ') continue;
    if (c == ':') {
      constexpr std::array<std::string_view, 3> kSafe = {"http", "https", "mailto"};
      for (const std::string_view safe : kSafe) {
        if (scheme == safe) return true;
      }
      return false;
    }
    if (c == '/' || c == '?' || c == '#') return true;  // no scheme: a relative address
    if (c == '&') return false;  // an entity in a scheme: nothing a page needs
    scheme += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return true;
}

// Takes the addresses that are not safe out of the links and pictures md4c wrote. Text of the
// note cannot look like them: md4c writes its quotes and angle brackets as entities.
void RemoveUnsafeAddresses(std::string& html) {
  for (const std::string_view attribute :
       {std::string_view(" href=\""), std::string_view(" src=\"")}) {
    for (std::size_t at = html.find(attribute); at != std::string::npos;
         at = html.find(attribute, at)) {
      const std::size_t begin = at + attribute.size();
      const std::size_t end = html.find('"', begin);
      if (end == std::string::npos) break;
      if (IsSafeAddress(std::string_view(html).substr(begin, end - begin))) {
        at = end;
      } else {
        html.erase(at, end + 1 - at);
      }
    }
  }
}

}  // namespace

std::string MarkdownHtml(std::string_view markdown) {
  std::string html;
  html.reserve(markdown.size() + markdown.size() / 4 + 16);
  if (md_html(markdown.data(), static_cast<MD_SIZE>(markdown.size()), Append, &html, kDialect, 0) !=
      0) {
    throw std::bad_alloc();  // md4c fails only when it runs out of memory
  }
  RemoveUnsafeAddresses(html);
  return html;
}

}  // namespace sw::campaign
