# SPDX-License-Identifier: MIT
# first_frame, the waiter bench/first-frame.sh runs the program under. The test
# build has it too, to test the waiter itself; a build with both defines it once.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(first_frame ${CMAKE_CURRENT_LIST_DIR}/first_frame.cpp)
target_link_libraries(first_frame PRIVATE PkgConfig::XCB skelvane_warnings)
