#include "batch/handbook.h"

#include <gtest/gtest.h>

#include <string>

#include "sample_map.h"

namespace sw::batch {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A handbook of the sample's map: a page for each system but 146 (charted alone), names with
// markup, game master's texts on the sector and on 043.
Handbook Book() {
  Handbook book;
  book.title = "The <Reach> & \"Co\"";
  book.edition = "Game master's edition";
  book.date = "2024-05-17";
  book.map = testing::MapWithRoutes(testing::SampleGrid(), 2.0, book.title);
  book.gmHtml = "<p>Sector secret</p>";
  book.description = "line one\n  line two";
  book.chartPicture = "chart-paper.png";
  for (const MapSystem& m : book.map.systems) {
    HandbookSystem s;
    s.code = m.code;
    s.name = m.code == "043" ? "Tav<ren>" : "";
    s.id = "system-" + m.code.substr(0, 2);
    s.sitePage = s.id + ".html";
    s.centre = "star";
    s.page = m.code != "146";
    s.strip = s.id + "-strip-paper.png";
    HandbookBody body;
    body.kind = "star";
    body.name = m.code == "043" ? "Sun & Moon" : "";
    body.picture = m.code == "043" ? "system-04-slot-00-paper.png" : "";
    s.bodies = {body};
    if (m.code == "043") s.gmHtml = "<p>System secret</p>";
    book.systems.push_back(s);
  }
  return book;
}

// The booklet: a viewport, its style sheet, the cover with the title and the date, the chart with
// its label layer, the systems table, a page for each system that has one (the one charted alone
// in the table only), the contents linking to them, texts escaped, the game master's boxes, the
// pictures' choice.
TEST(Handbook, PagesOfTheBooklet) {
  const Handbook book = Book();
  const std::string html = HandbookHtml(book);
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            std::string::npos);
  EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"handbook.css\">"), std::string::npos);
  EXPECT_NE(html.find("<h1>The &lt;Reach&gt; &amp; &quot;Co&quot;</h1>"), std::string::npos);
  EXPECT_NE(html.find("2024-05-17"), std::string::npos);
  EXPECT_NE(html.find("<pre class=\"description\">line one\n  line two</pre>"), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"chart-labels\""), std::string::npos);
  EXPECT_NE(html.find("<svg class=\"chart-legend\""), std::string::npos);
  EXPECT_EQ(Count(html, "<section class=\"system\""), book.systems.size() - 1);
  EXPECT_EQ(html.find("<section class=\"system\" id=\"system-14\""), std::string::npos);
  EXPECT_NE(html.find("<td><span class=\"code\">146</span></td>"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"#system-04\"><span class=\"code\">043</span> Tav&lt;ren&gt;</a>"),
            std::string::npos);
  EXPECT_EQ(html.find("<ren>"), std::string::npos);
  EXPECT_NE(html.find("Sun &amp; Moon"), std::string::npos);
  EXPECT_EQ(Count(html, "<aside class=\"gm\">"), 2u);
  EXPECT_NE(html.find("<input type=\"checkbox\" id=\"with-pictures\">"), std::string::npos);
  EXPECT_EQ(Count(html, "<div class=\"body-pictures\">"), 1u);
  EXPECT_EQ(html.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace sw::batch
