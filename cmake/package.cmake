# The Debian package: `cpack -G DEB` in a build folder (the release build: build/release) makes
# stellwright_VERSION_ARCH.deb of everything `cmake --install` installs, below /usr. Its
# dependencies are the Debian packages of the shared libraries the program is linked with, as
# dpkg-shlibdeps (package dpkg-dev) finds them.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stellwright)
set(CPACK_PACKAGE_VENDOR "Stellwright")
set(CPACK_PACKAGE_CONTACT "Stellwright developers <stellwright@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "star sector generator for science-fiction role-playing games")
set(CPACK_PACKAGE_DESCRIPTION
  "Stellwright generates star sectors for game masters of science-fiction role-playing games: \
systems with their stars, planets, belts, dust clouds and ringworlds, moons, atmospheres, life \
and colonies, drawn on an emulated IBM PC (in a window, in a terminal or headless), saved as \
small text files from which every detail is regenerated, printed as reports and maps. Batch \
commands generate, report (text or JSON), render (PNG) and analyse sectors.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# The package made, unpacked and run (tests/packaging/deb_package.sh).
if(SW_TESTS)
  add_test(NAME deb_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/deb_package.sh ${CMAKE_BINARY_DIR}
            ${PROJECT_SOURCE_DIR})
  set_tests_properties(deb_package PROPERTIES TIMEOUT 300)
endif()
