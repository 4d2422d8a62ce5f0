/*
 * Collects the files a page needs beside it and builds the markup that puts a view on that page.
 * ViewPageFiles reads three.js and its licence from disk and adds the script and style held in the
 * program. A page either carries its data in its own box (ViewBoxHtml) or shares one data script:
 * then SharedViewBoxHtml makes the box, ViewScriptsHtml needs sharedData true, and the caller must
 * store ViewDataScript's text as kDataFile, which ViewPageFiles does not include.
 */
#include "view3d/view_files.h"

#include <fstream>
#include <iterator>

namespace sw::view3d {

// page/sector-view.js and page/sector-view.css, minified (view_page_files/, made at build time).
extern const std::string_view kEmbeddedViewScript;
// A namespace-scope const is otherwise local to its file; extern lets this name refer to a
// definition elsewhere.
extern const std::string_view kEmbeddedViewStyle;

namespace {

bool ReadWhole(const std::string& path, std::string& bytes) {
  // Binary mode keeps line ends exactly as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A box for a view: a line saying what the view needs until the script draws into it, then
// `inside` (the data, where the box holds it).
std::string BoxHtml(const std::string& attributes, const std::string& inside) {
  return "<div class=\"sector-view\"" + attributes +
         ">\n<p class=\"sector-view-message\">The 3-D view of the sector needs a browser with "
         "JavaScript and WebGL.</p>\n" +
         inside + "</div>\n";
}

// A text as an attribute's value in double quotes.
std::string AttributeText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Each input character is handled once, so the ampersand of an entity just written is not
    // escaped again.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string_view ViewScript() {
  return kEmbeddedViewScript;
}

std::string_view ViewStyle() {
  return kEmbeddedViewStyle;
}

std::string ThreeSourcePath() {
  return STELLWRIGHT_THREE_JS;
}

std::string ThreeLicenceSourcePath() {
  return STELLWRIGHT_THREE_LICENSE;
}

std::vector<PageFile> ViewPageFiles(std::string& missing, const std::string& threePath,
                                    const std::string& licencePath) {
  std::string three, licence;
  // Both reads come before the list is built, so a failure returns no partial set. On success
  // `missing` is left untouched.
  if (!ReadWhole(threePath, three)) {
    missing = "three.js is missing (" + threePath + "; Debian's libjs-three brings it)";
    return {};
  }
  if (!ReadWhole(licencePath, licence)) {
    missing = "the copyright file of three.js is missing (" + licencePath + ")";
    return {};
  }
  std::vector<PageFile> files;
  files.push_back({kThreeFile, std::move(three)});
  files.push_back({kThreeLicenceFile, std::move(licence)});
  files.push_back({kScriptFile, std::string(ViewScript())});
  files.push_back({kStyleFile, std::string(ViewStyle())});
  return files;
}

std::string ViewBoxHtml(const ViewData& data) {
  // The JSON type keeps the browser from running the block, and ViewDataJson's escaping of "<"
  // means no title or name can close the element early.
  return BoxHtml("", "<script type=\"application/json\" class=\"sector-view-data\">" +
                         ViewDataJson(data) + "</script>\n");
}

std::string ViewDataScript(const ViewData& data) {
  return "window.sectorViewData = " + ViewDataJson(data) + ";\n";
}

std::string SharedViewBoxHtml(std::string_view focus) {
  // An empty focus writes no attribute at all, rather than an empty one.
  return BoxHtml(focus.empty() ? "" : " data-focus=\"" + AttributeText(focus) + "\"", "");
}

std::string ViewScriptsHtml(bool sharedData) {
  std::string html = "<script src=\"" + std::string(kThreeFile) + "\"></script>\n";
  // Plain script elements run in document order, so three.js and the shared data are in place
  // before the view's script starts.
  if (sharedData) html += "<script src=\"" + std::string(kDataFile) + "\"></script>\n";
  return html + "<script src=\"" + std::string(kScriptFile) + "\"></script>\n";
}

std::string ViewStyleHtml() {
  return "<link rel=\"stylesheet\" href=\"" + std::string(kStyleFile) + "\">\n";
}

}  // namespace sw::view3d
