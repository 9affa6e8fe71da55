# tamvik_manifest_lines(<file> <out>): the lines of an asset manifest (assets/images.txt,
# assets/sounds.txt) with their comments ('#' to the end) and blank lines dropped.
function(tamvik_manifest_lines file out)
  file(STRINGS ${file} raw)
  set(lines)
  foreach(line IN LISTS raw)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND lines "${line}")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
