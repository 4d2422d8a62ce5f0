# The web page around the program: sw_web_page(TARGET) makes the Emscripten executable TARGET the
# page's program and puts the whole site, and nothing else, in the build folder's site/:
# index.html, page.js (with page_disk.js and page_links.js), page.css, the web manifest and the
# icons, the 3-D view's files (sector-view.js and .css, three.js and its copyright file),
# stellwright.js, stellwright.wasm, stellwright.data (the shipped files) and the service worker
# (service-worker.js, written after every link with the version of that build). That folder is
# what `./run --web` serves and what goes on a web server.
set(SW_WEB_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "the web page's sources")

function(sw_web_page target)
  set(site ${CMAKE_BINARY_DIR}/site)
  # Earlier builds put the page in the build folder's root: those copies go, so that nobody
  # serves them by mistake.
  foreach(old index.html page.js page.css stellwright.js stellwright.wasm stellwright.data)
    file(REMOVE ${CMAKE_BINARY_DIR}/${old})
  endforeach()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  set(data ${PROJECT_SOURCE_DIR}/data)
  file(GLOB data_files CONFIGURE_DEPENDS ${data}/*)
  target_link_options(${target} PRIVATE
    # Every wait and pause of the program yields to the browser.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    # Functions that never wait, though they call through pointers (allocation, the C library's
    # streams, the runtime's type checks): leaving them as they are keeps the program fast.
    -sASYNCIFY_REMOVE=@${SW_WEB_DIR}/asyncify_remove.txt
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','stringToUTF8','lengthBytesUTF8','UTF8ToString','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    --preload-file ${data}@/data)
  # The page's own files are copied when CMake runs (it runs again when one of them changes), and
  # a change links the program again, after which the service worker takes the new version.
  set(page_files index.html page.js page_disk.js page_links.js page.css manifest.webmanifest
    icons/icon-192.png icons/icon-512.png)
  set(page_sources "")
  foreach(file ${page_files})
    configure_file(${SW_WEB_DIR}/page/${file} ${site}/${file} COPYONLY)
    list(APPEND page_sources ${SW_WEB_DIR}/page/${file})
  endforeach()
  # The 3-D view (src/view3d): its script and style sheet, minified as the atlas ships them (made
  # before the program is linked, which a change to them links again), and three.js from Debian's
  # libjs-three with its copyright file, under the names the atlas gives them too
  # (view3d/view_files.h).
  set(view_files "")
  foreach(file sector-view.js sector-view.css)
    sw_view_page_file(${file} ${site}/${file})
    list(APPEND view_files ${site}/${file})
    list(APPEND page_sources ${SW_VIEW_PAGE_DIR}/${file})
  endforeach()
  add_custom_target(${target}_view_files DEPENDS ${view_files})
  add_dependencies(${target} ${target}_view_files)
  foreach(pair "${STELLWRIGHT_THREE_JS}=three.min.js"
               "${STELLWRIGHT_THREE_LICENSE}=three.min.js.LICENSE.txt")
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 from)
    list(GET parts 1 name)
    if(NOT EXISTS ${from})
      message(FATAL_ERROR "${from} is missing: the web page's 3-D view needs Debian's libjs-three")
    endif()
    configure_file(${from} ${site}/${name} COPYONLY)
    list(APPEND page_sources ${from})
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files} ${page_sources}
    ${SW_WEB_DIR}/asyncify_remove.txt ${SW_WEB_DIR}/page/service-worker.js.in
    ${SW_WEB_DIR}/service_worker.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${SW_WEB_DIR}/page/service-worker.js.in
            -P ${SW_WEB_DIR}/service_worker.cmake
    VERBATIM)
  # Emscripten's optimiser needs Node to find acorn (Debian keeps it in /usr/share/nodejs).
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endfunction()
