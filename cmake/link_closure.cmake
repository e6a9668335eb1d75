# tm_require_link_closure(TARGET ALLOWED...): fails the configuration when
# TARGET links, directly or through other targets, any target not named in
# ALLOWED. System libraries (names that are not targets) are not counted.
# The check runs when the top directory has been read, so that links added
# after the call are seen too.
function(tm_require_link_closure target)
  # A deferred call reads its variables when it runs: pass the values.
  string(JOIN " " names ${target} ${ARGN})
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _tm_check_link_closure ${names})")
endfunction()

function(_tm_check_link_closure target)
  set(allowed ${ARGN})
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(NOT item OR NOT TARGET ${item} OR item IN_LIST seen)
        continue()
      endif()
      if(NOT item IN_LIST allowed)
        message(FATAL_ERROR "${target} links ${item} (through ${current}); it may link only: ${allowed}")
      endif()
      list(APPEND pending ${item})
    endforeach()
  endwhile()
endfunction()
