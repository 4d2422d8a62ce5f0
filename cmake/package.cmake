# The Debian package: `cpack -G DEB` in a build folder (the release build: build/release) makes
# stellwright_VERSION_ARCH.deb of everything `cmake --install` installs, below /usr. Its
# dependencies are the Debian packages of the shared libraries the program is linked with, as
# dpkg-shlibdeps (package dpkg-dev) finds them, and libjs-three.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stellwright)
set(CPACK_PACKAGE_VENDOR "The Stellwright developers")
# The project's own address (that of its commits), not a person's.
set(CPACK_PACKAGE_CONTACT
  "The Stellwright developers <maintainers@users.noreply.c-seed-34f2a8db.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: packaging/changelog holds its entry (the test compares them).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "star sector generator for science-fiction role-playing games")
# One line for each line of the control file's description, where each gets a leading space
# (lintian: at most 80 characters with it).
set(CPACK_PACKAGE_DESCRIPTION
  "Stellwright generates star sectors for game masters of science-fiction
role-playing games: systems with their stars, planets, belts, dust clouds and
ringworlds, moons, atmospheres, life and colonies, drawn on an emulated IBM PC
(in a window, in a terminal or headless), saved as small text files from which
every detail is regenerated, printed as reports and maps. Batch commands
generate sectors, report them (text, JSON or CSV), render them (PNG), write an
atlas of HTML pages and analyse them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# /usr/bin and section misc, not /usr/games and games: the batch commands are tools for scripts,
# cron jobs and other programs (reports as JSON and CSV, atlases), whose PATH often lacks
# /usr/games (root's and cron's do), and the program is a game master's aid rather than a game.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# And the package of the files the program reads at run time: the atlas's 3-D view copies
# three.js and its copyright file from Debian's libjs-three (src/view3d).
set(CPACK_DEBIAN_PACKAGE_DEPENDS libjs-three)
# Folders as Debian has them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# No maintainer scripts: the window module is a private one (no SONAME, in lib/<multiarch>/
# stellwright, see the top CMakeLists.txt), so ldconfig has nothing to do, and the caches of the
# desktop entries, icons and file types are updated by those packages' own triggers.
include(CPack)

# The package made, unpacked and run (tests/packaging/deb_package.sh).
if(SW_TESTS)
  add_test(NAME deb_package
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaging/deb_package.sh ${CMAKE_BINARY_DIR}
            ${PROJECT_SOURCE_DIR})
  set_tests_properties(deb_package PROPERTIES TIMEOUT 300)
endif()
