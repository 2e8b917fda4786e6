# kalder_layer(NAME DIR SOURCES file... [HEADERS file...] [DEPENDS target...])
# makes the static library NAME of the code in src/DIR, whose headers are
# included as "DIR/file.h". Its include folder in the build holds links to
# its own headers alone (HEADERS, or every header in src/DIR), and a target
# sees only the folders of the libraries it links: an include of a layer
# above, or of one beside it, fails to compile.
function(kalder_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;DEPENDS")
  if(NOT arg_HEADERS)
    file(GLOB arg_HEADERS RELATIVE ${PROJECT_SOURCE_DIR}/src/${dir} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${dir})
  foreach(header IN LISTS arg_HEADERS)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir}/${header} ${root}/${dir}/${header} SYMBOLIC)
  endforeach()
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE kalder_warnings)
endfunction()
