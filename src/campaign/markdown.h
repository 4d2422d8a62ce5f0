// The Markdown of a campaign's notes as HTML, for the atlas's pages.
#pragma once

#include <string>
#include <string_view>

namespace sw::campaign {

// CommonMark with GitHub's tables, strikethrough, task lists and autolinks (md4c). HTML in the
// text is shown as text, never passed through; a link or a picture whose address names a scheme
// other than http, https or mailto (javascript:, data:, file: ...) loses its address and keeps its
// text. Text that is not UTF-8 comes out as the bytes it is, escaped like the rest.
std::string MarkdownHtml(std::string_view markdown);

}  // namespace sw::campaign
