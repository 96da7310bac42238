# SPDX-License-Identifier: MIT
# The SDK's reference: doxygen over exactly the headers we install, with the
# SDK guide (docs/sdk.md) as its main page and the page for Python callers
# (docs/python.md). The docs target writes
# ${PROJECT_BINARY_DIR}/html; the test build's `reference` test fails on any
# warning, an undocumented public declaration among them.

# The package build writes the reference with everything else, for the
# image library's development package to install.
option(SKELVANE_INSTALL_REFERENCE "Write the reference in every build and install it" OFF)

# Building and running need no doxygen (Debian's package doxygen); the test
# build, which checks the reference, and the package build do.
set(check_reference FALSE)
if(BUILD_TESTING AND NOT SKELVANE_SANITIZE)
  set(check_reference TRUE)
endif()
if(check_reference OR SKELVANE_INSTALL_REFERENCE)
  find_package(Doxygen REQUIRED)
else()
  find_package(Doxygen QUIET)
  if(NOT DOXYGEN_FOUND)
    message(STATUS "Reference: no docs target, doxygen is not installed")
    return()
  endif()
endif()

# A list as doxygen reads one: each path quoted, separated by spaces.
function(skelvane_doxygen_list variable)
  list(TRANSFORM ARGN PREPEND "\"")
  list(TRANSFORM ARGN APPEND "\"")
  list(JOIN ARGN " " joined)
  set(${variable} "${joined}" PARENT_SCOPE)
endfunction()

set(inputs ${SKELVANE_RASTER_HEADERS} ${SKELVANE_XIMAGE3_HEADERS} ${PROJECT_SOURCE_DIR}/docs/sdk.md
           ${PROJECT_SOURCE_DIR}/docs/python.md)
skelvane_doxygen_list(SKELVANE_DOCS_INPUT ${inputs})
# The headers are installed side by side: the folders they come from here are
# not the reference's, and no path of the machine that wrote it goes in.
set(input_dirs ${inputs})
list(TRANSFORM input_dirs REPLACE "/[^/]*$" "")
list(REMOVE_DUPLICATES input_dirs)
skelvane_doxygen_list(SKELVANE_DOCS_INPUT_DIRS ${input_dirs})
# A class page names the header as a consumer includes it, <skelvane/...>.
set(include_roots ${input_dirs})
list(TRANSFORM include_roots REPLACE "/skelvane$" "")
skelvane_doxygen_list(SKELVANE_DOCS_INCLUDE_ROOTS ${include_roots})
set(SKELVANE_DOCS_OUTPUT ${PROJECT_BINARY_DIR})
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)

# Written afresh, so that no page of a declaration since removed stays behind.
set(in_all "")
if(SKELVANE_INSTALL_REFERENCE)
  set(in_all ALL)
endif()
add_custom_target(docs ${in_all}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/html
  COMMAND ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/Doxyfile
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Writing the reference to ${PROJECT_BINARY_DIR}/html"
  VERBATIM)

if(check_reference)
  add_test(NAME reference COMMAND ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endif()
