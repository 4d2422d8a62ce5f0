# cmake -DIN=TEXT_FILE -DOUT=FILE.cpp -DNAME=NAME -DNAMESPACE=NS -P embed_text.cmake
# Writes FILE.cpp holding the text file as `const std::string_view NAME` in NS, a raw string of
# its bytes; fails when the file holds the raw string's closing mark.
set(mark "sw_embedded")
file(READ "${IN}" text)
string(FIND "${text}" ")${mark}\"" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "embed_text: ${IN} holds the closing mark )${mark}\"")
endif()
get_filename_component(source "${IN}" NAME)
file(WRITE "${OUT}.tmp" "// ${source}, made into a string by src/view3d/embed_text.cmake at build time.
#include <string_view>

namespace ${NAMESPACE} {
extern const std::string_view ${NAME};
const std::string_view ${NAME} = R\"${mark}(${text})${mark}\";
}  // namespace ${NAMESPACE}
")
file(RENAME "${OUT}.tmp" "${OUT}")
