# The bitmap fonts of code page 437, converted at build time from the console fonts of Debian's
# console-setup-linux package (see docs/FONT.md). The fonts of each height are searched in order.
find_package(ZLIB REQUIRED)
set(STELLWRIGHT_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(SW_FONTS_8 ${STELLWRIGHT_FONT_DIR}/Uni2-VGA8.psf.gz ${STELLWRIGHT_FONT_DIR}/FullGreek-VGA8.psf.gz)
set(SW_FONTS_16 ${STELLWRIGHT_FONT_DIR}/Uni2-VGA16.psf.gz ${STELLWRIGHT_FONT_DIR}/FullGreek-VGA16.psf.gz)

add_executable(sw_psf2cpp ${PROJECT_SOURCE_DIR}/tools/psf2cpp.cpp)
target_include_directories(sw_psf2cpp PRIVATE ${SW_FLOOR_ROOT}/platform)
target_link_libraries(sw_psf2cpp PRIVATE ZLIB::ZLIB)

set(SW_FONT_DATA ${CMAKE_CURRENT_BINARY_DIR}/font_data.cpp)
add_custom_command(OUTPUT ${SW_FONT_DATA}
  COMMAND sw_psf2cpp ${SW_FONT_DATA} --8 ${SW_FONTS_8} --16 ${SW_FONTS_16}
  DEPENDS sw_psf2cpp ${SW_FONTS_8} ${SW_FONTS_16}
  COMMENT "Converting the console fonts to code page 437 glyphs"
  VERBATIM)
target_sources(sw_platform PRIVATE ${SW_FONT_DATA})
