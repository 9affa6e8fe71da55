# tamvik_library(<folder> DEPENDS <targets...>)
# Builds every .cpp of the folder into the static library tamvik_<folder>, aliased
# tamvik::<folder>. Includes are relative to the repository root.
function(tamvik_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(tamvik_${name} STATIC ${sources})
  add_library(tamvik::${name} ALIAS tamvik_${name})
  target_include_directories(tamvik_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tamvik_${name} PUBLIC ${ARG_DEPENDS})
endfunction()
