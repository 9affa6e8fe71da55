# tamvik_layer(<folder> <name> FLAT|RECURSE [<dependencies...>]): records that the sources of
# <folder> (with RECURSE, of its subfolders too) belong to <name> and which of the project's
# libraries (tamvik::...) it declares; the layer test reads the records from layers.txt in
# the build tree (tamvik_write_layers).
function(tamvik_layer folder name mode)
  set(deps "")
  foreach(d ${ARGN})
    if(d MATCHES "^tamvik::(.+)$")
      list(APPEND deps ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(deps)
    list(JOIN deps "," joined)
  else()
    set(joined "-")
  endif()
  set_property(GLOBAL APPEND PROPERTY TAMVIK_LAYERS "${folder} ${name} ${mode} ${joined}")
endfunction()

# Writes every record of tamvik_layer, one line each: folder, library, FLAT or RECURSE, and
# the declared libraries joined by "," ("-" for none).
function(tamvik_write_layers)
  get_property(lines GLOBAL PROPERTY TAMVIK_LAYERS)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.txt CONTENT "${text}\n" NEWLINE_STYLE UNIX)
endfunction()

# tamvik_library(<name> [RECURSE] DEPENDS <targets...>)
# Builds every .cpp of the folder (with RECURSE, of its subfolders too) into the static
# library tamvik_<name>, aliased tamvik::<name>. Includes are relative to the repository
# root. A folder without sources yet is an interface library that passes its dependencies on.
function(tamvik_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    tamvik_layer(${folder} ${name} RECURSE ${ARG_DEPENDS})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    tamvik_layer(${folder} ${name} FLAT ${ARG_DEPENDS})
  endif()
  if(sources)
    add_library(tamvik_${name} STATIC ${sources})
    target_include_directories(tamvik_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(tamvik_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(tamvik_${name} INTERFACE)
    target_include_directories(tamvik_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(tamvik_${name} INTERFACE ${ARG_DEPENDS})
  endif()
  add_library(tamvik::${name} ALIAS tamvik_${name})
endfunction()
