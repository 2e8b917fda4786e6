# kalder_check_build(NAME LEAVE target...) makes the target NAME, which
# builds every target the default build does but those in LEAVE and what
# only they need: make check builds the plain build without the web page,
# whose WebAssembly link alone takes longer than the unit tests.
function(kalder_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kalder_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kalder_check_build name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LEAVE")
  kalder_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(built)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT excluded AND NOT target IN_LIST arg_LEAVE)
      list(APPEND built ${target})
    endif()
  endforeach()
  add_custom_target(${name})
  add_dependencies(${name} ${built})
endfunction()
