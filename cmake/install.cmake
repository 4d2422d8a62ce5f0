# What `cmake --install` puts where (below CMAKE_INSTALL_PREFIX, /usr/local by default; the
# Debian package below /usr): the program in bin/ (installed by src/app), its shipped files in
# share/stellwright/ (found there relative to the program), the manual page, the desktop entry
# and icons of the window front-end with the file type of sector files, bash completion, the
# README and docs, the licence and the package's changelog.
#
# Everything it takes from the build folder is built with the program (the default target, and
# the target stellwright alone that ./run builds), and the install checks first that all of it is
# there: a missing file stops it before anything is copied.

# The check, first of the install rules; the list of files is known only once every target is
# (sw_write_install_check, deferred to the end of the configuration).
set(sw_install_check ${CMAKE_BINARY_DIR}/install_check.cmake)
install(CODE "include(\"${sw_install_check}\")")
function(sw_write_install_check)
  set(files "$<TARGET_FILE:stellwright>")
  if(TARGET stellwright-window)
    list(APPEND files "$<TARGET_FILE:stellwright-window>")
  endif()
  if(TARGET stellwright_compressed)
    list(APPEND files ${sw_compressed_files})
    add_dependencies(stellwright stellwright_compressed)
  endif()
  set(items "")
  foreach(file ${files})
    string(APPEND items " \"${file}\"")
  endforeach()
  file(GENERATE OUTPUT ${sw_install_check} CONTENT "set(sw_missing)
foreach(file IN ITEMS${items})
  if(NOT EXISTS \"\${file}\")
    string(APPEND sw_missing \"\\n  \${file}\")
  endif()
endforeach()
if(sw_missing)
  message(FATAL_ERROR \"Nothing installed: the build is not complete. Missing:\${sw_missing}\\n\"
    \"Build it first: cmake --build ${CMAKE_BINARY_DIR}\")
endif()
")
endfunction()
cmake_language(DEFER CALL sw_write_install_check)

install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stellwright)

# The manual page and the package's changelog, compressed as Debian installs them (gzip -9n: no
# name or time inside, so the same text gives the same bytes). Each is built with the program.
find_program(SW_GZIP gzip)
set(sw_compressed_files "")
function(sw_compressed source output result)
  if(SW_GZIP)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${output})
    add_custom_command(OUTPUT ${compressed}
      COMMAND ${SW_GZIP} -9 -n -c ${source} > ${compressed}
      DEPENDS ${source}
      COMMENT "Compressing ${output}")
    set(sw_compressed_files ${sw_compressed_files} ${compressed} PARENT_SCOPE)
    set(${result} ${compressed} PARENT_SCOPE)
  else()
    set(${result} ${source} PARENT_SCOPE)
  endif()
endfunction()
sw_compressed(${PROJECT_SOURCE_DIR}/docs/stellwright.1 stellwright.1.gz sw_man)
sw_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog.Debian.gz sw_changelog)
if(sw_compressed_files)
  add_custom_target(stellwright_compressed ALL DEPENDS ${sw_compressed_files})
endif()
install(FILES ${sw_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The licence in the machine-readable form of Debian's copyright files, and the changelog.
install(FILES packaging/copyright ${sw_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What lintian is told to accept in the package, each with its reason (in the file).
install(FILES packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME stellwright)

install(FILES packaging/stellwright.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file type of sector files (.SEC), which the desktop entry opens.
install(FILES packaging/stellwright-sector.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME stellwright.xml)
install(FILES packaging/stellwright.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/stellwright-48.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME stellwright.png)
install(FILES packaging/stellwright.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME stellwright)
file(GLOB sw_docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES README.md ${sw_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR})
