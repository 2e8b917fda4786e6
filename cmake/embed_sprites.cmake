# embed_sprites(output file...): writes output, a C++ source holding the
# bytes of every file in the table of built-in sprite files under its file
# name. Runs when CMake configures; a changed file makes CMake run again.
function(embed_sprites output)
  set(arrays "")
  set(entries "")
  foreach(path IN LISTS ARGN)
    get_filename_component(name "${path}" NAME)
    string(MAKE_C_IDENTIFIER "${name}" id)
    file(READ "${path}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const uint8_t k${id}[] = {${bytes}};\n")
    string(APPEND entries "    {\"${name}\", k${id}, ${size}},\n")
  endforeach()
  list(LENGTH ARGN count)
  # Written through a copy so that an unchanged table is not rebuilt.
  file(WRITE "${output}.new" "// Written by the build from the sprite files; do not edit.
#include \"controls/built_in_sprites.h\"

namespace {
${arrays}}  // namespace

const BuiltInFile kBuiltInSprites[] = {
${entries}};
const std::size_t kBuiltInSpriteCount = ${count};
")
  configure_file("${output}.new" "${output}" COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
endfunction()
