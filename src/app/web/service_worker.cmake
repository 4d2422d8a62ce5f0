# Writes the page's service worker, SITE/service-worker.js, from TEMPLATE: the list of the site's
# files and a version made from their contents, so that every build whose files differ has a
# service worker of its own. Run after every build of the page:
#   cmake -DSITE=build/web/site -DTEMPLATE=src/app/web/page/service-worker.js.in -P service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(digests "")
set(list "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${list})
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
