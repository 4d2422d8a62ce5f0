# The bitmap fonts of code page 437, converted at build time from the console fonts of Debian's
# console-setup-linux package (see docs/FONT.md). The fonts of each height are searched in order.
set(STELLWRIGHT_FONT_DIR /usr/share/consolefonts CACHE PATH "Folder of the PSF console fonts")
set(SW_FONTS_8 ${STELLWRIGHT_FONT_DIR}/Uni2-VGA8.psf.gz ${STELLWRIGHT_FONT_DIR}/FullGreek-VGA8.psf.gz)
set(SW_FONTS_16 ${STELLWRIGHT_FONT_DIR}/Uni2-VGA16.psf.gz ${STELLWRIGHT_FONT_DIR}/FullGreek-VGA16.psf.gz)

set(SW_FONT_DATA ${CMAKE_CURRENT_BINARY_DIR}/font_data.cpp)
if(CMAKE_CROSSCOMPILING)
  # The converter runs on the build machine, so it is built by the build machine's compiler.
  set(STELLWRIGHT_HOST_CXX c++ CACHE STRING "The build machine's C++ compiler (cross builds)")
  set(SW_PSF2CPP ${CMAKE_CURRENT_BINARY_DIR}/sw_psf2cpp_host)
  add_custom_command(OUTPUT ${SW_PSF2CPP}
    COMMAND ${STELLWRIGHT_HOST_CXX} -std=c++20 -O1 -I${SW_FLOOR_ROOT}/platform
            ${PROJECT_SOURCE_DIR}/tools/psf2cpp.cpp -lz -o ${SW_PSF2CPP}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/psf2cpp.cpp
    COMMENT "Building the font converter for the build machine"
    VERBATIM)
else()
  find_package(ZLIB REQUIRED)
  add_executable(sw_psf2cpp ${PROJECT_SOURCE_DIR}/tools/psf2cpp.cpp)
  target_include_directories(sw_psf2cpp PRIVATE ${SW_FLOOR_ROOT}/platform)
  target_link_libraries(sw_psf2cpp PRIVATE ZLIB::ZLIB)
  # GCC 12 at -O2 sees memcmp in std::vector's operator<=> (the map of glyphs) read up to
  # SIZE_MAX bytes (-Wstringop-overread): a false positive inside libstdc++ (top CMakeLists.txt).
  target_compile_options(sw_psf2cpp PRIVATE "$<${SW_GCC12_OPTIMISED}:-Wno-stringop-overread>")
  set(SW_PSF2CPP sw_psf2cpp)
endif()

add_custom_command(OUTPUT ${SW_FONT_DATA}
  COMMAND ${SW_PSF2CPP} ${SW_FONT_DATA} --8 ${SW_FONTS_8} --16 ${SW_FONTS_16}
  DEPENDS ${SW_PSF2CPP} ${SW_FONTS_8} ${SW_FONTS_16}
  COMMENT "Converting the console fonts to code page 437 glyphs"
  VERBATIM)
target_sources(sw_platform PRIVATE ${SW_FONT_DATA})
