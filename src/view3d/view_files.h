// The files of the 3-D view that a page loads beside it, and the HTML that puts the view on a
// page. three.js is Debian's (libjs-three), copied from where the package installs it, with its
// copyright file; the view's own script and style sheet are built into the program, minified.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "view3d/view_data.h"

namespace sw::view3d {

// The names of the files in the page's folder.
inline constexpr std::string_view kThreeFile = "three.min.js";
inline constexpr std::string_view kThreeLicenceFile = "three.min.js.LICENSE.txt";
inline constexpr std::string_view kScriptFile = "sector-view.js";
inline constexpr std::string_view kStyleFile = "sector-view.css";
// The data of a folder's views, where its pages share one (ViewDataScript).
inline constexpr std::string_view kDataFile = "sector-view-data.js";

// The view's script and style sheet, as built into the program (minified by esbuild where the
// build had it).
std::string_view ViewScript();
std::string_view ViewStyle();

// Where three.js and its copyright file are read from (libjs-three's places, or what the build
// was told).
std::string ThreeSourcePath();
std::string ThreeLicenceSourcePath();

// A file of the view as a page's folder holds it.
struct PageFile {
  std::string_view name;
  std::string bytes;
};

// The four files, three.js and its copyright file read from the paths given. None, and `missing`
// saying why (three.js missing names the package that brings it), when either cannot be read.
std::vector<PageFile> ViewPageFiles(std::string& missing,
                                    const std::string& three = ThreeSourcePath(),
                                    const std::string& threeLicence = ThreeLicenceSourcePath());

// The HTML of a view of `data`: a box that says what the view needs until the script draws into
// it, with the data inside it as JSON (the script names the box after the data's title).
std::string ViewBoxHtml(const ViewData& data);
// The data of every view of a folder's pages as a script of its own (kDataFile), which each page
// loads in place of holding its data: a page's box (SharedViewBoxHtml) names the system in focus
// and the view cuts out that system's neighbourhood as NeighbourhoodViewData does, or shows the
// whole sector where the box names none.
std::string ViewDataScript(const ViewData& data);
std::string SharedViewBoxHtml(std::string_view focus = "");

// The elements that load the view's scripts (with the shared data first where the pages share
// it), for the end of a page's body; and its style sheet, for the page's head.
std::string ViewScriptsHtml(bool sharedData = false);
std::string ViewStyleHtml();

}  // namespace sw::view3d
