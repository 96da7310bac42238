# SPDX-License-Identifier: MIT
# The libraries' interface, kept: abi/<SONAME>.abi is each library's baseline,
# written by libabigail's abidw from a GCC build with debug information (the
# test build). The test build checks the libraries against them; the target
# abi-baseline rewrites them, for a change of the interface that is meant.
find_program(SKELVANE_ABIDIFF abidiff)
if(NOT SKELVANE_ABIDIFF OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   OR SKELVANE_SANITIZE OR CMAKE_CROSSCOMPILING)
  return()
endif()

set(abi_script ${PROJECT_SOURCE_DIR}/scripts/abi.sh)
set(abi_dir ${PROJECT_SOURCE_DIR}/abi)
set(abi_updates "")
foreach(library raster ximage3)
  string(TOUPPER ${library} upper)
  set(headers ${SKELVANE_${upper}_HEADERS})
  list(APPEND abi_updates COMMAND ${abi_script} update ${abi_dir} $<TARGET_FILE:${library}> ${headers})
  if(BUILD_TESTING)
    add_test(NAME abi_${library} COMMAND ${abi_script} check ${abi_dir} $<TARGET_FILE:${library}> ${headers})
  endif()
endforeach()
add_custom_target(abi-baseline ${abi_updates} DEPENDS raster ximage3 VERBATIM)
