/*
 * Pins the exact HTML that MarkdownHtml returns for a note, down to line breaks and the order of
 * attributes. One test runs the supported constructs through a single text, the other a table of
 * notes with raw HTML and with link addresses of several schemes. Whole strings are compared, so a
 * change of spacing or escaping in the renderer shows here.
 */
#include "campaign/markdown.h"

#include <gtest/gtest.h>

#include <string>

namespace sw::campaign {
namespace {

TEST(CampaignMarkdown, ListsTablesLinksAndEmphasis) {
  const std::string html = MarkdownHtml(
      "A *quiet* **port**.\n\n- docks\n- fuel\n\n| Route | Jumps |\n|---|---|\n| Esdei | 2 |\n\n"
      "[the charts](charts.html), <https://example.org/a?b=1&c=2>, ~~gone~~, www.example.org\n");
  EXPECT_EQ(html,
            "<p>A <em>quiet</em> <strong>port</strong>.</p>\n"
            "<ul>\n<li>docks</li>\n<li>fuel</li>\n</ul>\n"
            "<table>\n<thead>\n<tr>\n<th>Route</th>\n<th>Jumps</th>\n</tr>\n</thead>\n"
            "<tbody>\n<tr>\n<td>Esdei</td>\n<td>2</td>\n</tr>\n</tbody>\n</table>\n"
            "<p><a href=\"charts.html\">the charts</a>, "
            "<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>, "
            "<del>gone</del>, <a href=\"http://www.example.org\">www.example.org</a></p>\n");
}

// HTML in a note is text; an address that could run a script is taken out of its link.
TEST(CampaignMarkdown, HtmlIsShownAsTextAndUnsafeAddressesGo) {
  // A refused address costs the link its href, or the image its src, but the text and title stay.
  // The scheme is judged after entities are decoded, so "&#106;avascript:" counts as
  // "javascript:". A raw tab inside the address means there is no link at all, and [e] stays as
  // typed.
  const struct {
    const char* markdown;
    const char* html;
  } cases[] = {
      {"<script>alert(1)</script>\n", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"},
      {"<div onclick=\"x()\">a</div>\n\nb <b>c</b> & \"d\"\n",
       "<p>&lt;div onclick=&quot;x()&quot;&gt;a&lt;/div&gt;</p>\n"
       "<p>b &lt;b&gt;c&lt;/b&gt; &amp; &quot;d&quot;</p>\n"},
      {"`<i>` and href=\"x\"\n", "<p><code>&lt;i&gt;</code> and href=&quot;x&quot;</p>\n"},
      {"[a](javascript:alert(1)) [b](JavaScript:x) [c]( data:text/html,x ) [d](mailto:gm@x.org)\n",
       "<p><a>a</a> <a>b</a> <a>c</a> <a href=\"mailto:gm@x.org\">d</a></p>\n"},
      {"[e](java\tscript:x) [f](vbscript:x \"t\") ![g](file:///etc/passwd) ![h](map.png)\n",
       "<p>[e](java\tscript:x) <a title=\"t\">f</a> <img alt=\"g\"> "
       "<img src=\"map.png\" alt=\"h\"></p>\n"},
      {"[i](&#106;avascript:x)\n", "<p><a>i</a></p>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkdownHtml(c.markdown), c.html) << c.markdown;
}

}  // namespace
}  // namespace sw::campaign
