// The program's pictures for paper: a part of a drawn screen cut out by itself (the body's picture
// without the panels, key hints and menu lines around it; the strip; the orbit map; the chart)
// and drawn in a paper palette: a white ground and inks that stay apart when printed in grey. Only
// the colours change: every pixel keeps its colour number, so the picture is the program's own.
#pragma once

#include <vector>

#include "pictures/picture_tools.h"
#include "platform/screen_image.h"

namespace sw::batch {

// A rectangle of the 320 x 200 graphics screen, corners included.
struct ScreenArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
};

// The zoom screen's picture of a body (220 x 100).
inline constexpr ScreenArea kBodyPictureArea{kPictureLeft, kPictureTop, kPictureRight,
                                             kPictureBottom};
// The system strip, frame included (320 x 33).
inline constexpr ScreenArea kStripArea{0, 0, 319, 32};
// The planetarium's orbit map: its turtle window below the strip (320 x 166).
inline constexpr ScreenArea kOrbitMapArea{0, 34, 319, 199};
// The sector chart with its axis digits, below the strip of the last system drawn (320 x 156).
inline constexpr ScreenArea kChartArea{0, 44, 319, 199};

// The grey (luma, 0 to 255) of colour number 0 to 3 on paper: 0 is the paper itself, and the
// higher numbers, the brighter ones on the screen, print darker.
inline constexpr int kPaperGreys[4] = {255, 180, 110, 35};

// The four colours of a graphics screen's palette on paper: colour 0 white, each other colour of
// the same hue as on the screen, lightened or darkened to its grey in kPaperGreys.
std::vector<Rgb> PaperPalette(const std::vector<Rgb>& screenPalette);
// The whole graphics screen.
inline constexpr ScreenArea kScreenArea{0, 0, 319, 199};

// The palette of the colour display, the one the batch commands draw in, on the screen and on
// paper.
std::vector<Rgb> ColourScreenPalette();
std::vector<Rgb> ColourPaperPalette();
// The grey a colour prints as (ITU-R BT.601 luma).
int Luma(const Rgb& colour);

// The area of a screen image (640 x 400, as RenderScreenPalette gives it) at `scale` image pixels
// a graphics pixel, in the paper palette.
PaletteImage PaperPicture(const PaletteImage& screen, const ScreenArea& area, int scale);

// The image pixels a graphics pixel in the paper pictures of the booklet: sharp when printed.
inline constexpr int kPaperScale = 4;

}  // namespace sw::batch
