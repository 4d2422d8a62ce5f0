# What `cmake --install` puts where (below CMAKE_INSTALL_PREFIX, /usr/local by default; the
# Debian package below /usr): the program in bin/ (installed by src/app), its shipped files in
# share/stellwright/ (found there relative to the program), the manual page, the desktop entry
# and icons of the window front-end, bash completion, and the README and docs.

install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stellwright)

# The manual page, compressed as Debian installs manual pages.
find_program(SW_GZIP gzip)
if(SW_GZIP)
  set(sw_man ${CMAKE_CURRENT_BINARY_DIR}/stellwright.1.gz)
  add_custom_command(OUTPUT ${sw_man}
    COMMAND ${SW_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/stellwright.1 > ${sw_man}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/stellwright.1
    COMMENT "Compressing the manual page")
  add_custom_target(stellwright_manual ALL DEPENDS ${sw_man})
else()
  set(sw_man ${PROJECT_SOURCE_DIR}/docs/stellwright.1)
endif()
install(FILES ${sw_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES packaging/stellwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/stellwright.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/stellwright-48.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME stellwright.png)
install(FILES packaging/stellwright.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME stellwright)
file(GLOB sw_docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES README.md ${sw_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
