# SPDX-License-Identifier: MIT
# Debian packages through CPack (`make package`): each install component
# becomes a package, each requiring the others it needs at the exact version.
# Configure with the prefix /usr: CPack packages under /usr, and paths that the
# build writes into files (the desktop entry, the manual page) follow the prefix.

# Each library has two packages, as Debian's policy has it: the runtime one
# named after its SONAME (libskelvane-raster.so.0.2 ships in
# libskelvane-raster0.2, and a name ending in a digit takes a hyphen:
# libskelvane-ximage3-0.2), and the development one after the library
# (libskelvane-raster-dev). Sets SKELVANE_<LIBRARY>_PACKAGE and _DEV_PACKAGE.
function(skelvane_library_package_names target)
  get_target_property(name ${target} OUTPUT_NAME)
  string(TOUPPER ${target} upper)
  set(SKELVANE_${upper}_DEV_PACKAGE lib${name}-dev PARENT_SCOPE)
  if(name MATCHES "[0-9]$")
    string(APPEND name "-")
  endif()
  set(SKELVANE_${upper}_PACKAGE lib${name}${SKELVANE_SOVERSION} PARENT_SCOPE)
endfunction()
skelvane_library_package_names(raster)
skelvane_library_package_names(ximage3)

set(SKELVANE_COMPONENTS program raster ximage3 raster_dev ximage3_dev designer)
set(SKELVANE_PACKAGE_NAMES skelvane ${SKELVANE_RASTER_PACKAGE} ${SKELVANE_XIMAGE3_PACKAGE}
                           ${SKELVANE_RASTER_DEV_PACKAGE} ${SKELVANE_XIMAGE3_DEV_PACKAGE} skelvane-designer-plugin)
# The Python module, where the build makes it (always in the package preset).
if(TARGET skelvane_python)
  list(APPEND SKELVANE_COMPONENTS python)
  list(APPEND SKELVANE_PACKAGE_NAMES python3-skelvane)
endif()

# What the menu and the software centre read, and the manual page.
set(SKELVANE_APP_ID example.skelvane.Skelvane)
install(FILES data/${SKELVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
skelvane_install_configured(${PROJECT_SOURCE_DIR}/data/skelvane.1.in ${CMAKE_INSTALL_MANDIR}/man1 skelvane.1 program GZIP)

# The changelog's newest entry is this version; the metainfo's newest release
# and the manual page's date are this version and the changelog's day.
file(STRINGS data/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^skelvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()
file(STRINGS data/changelog changelog_signature REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${changelog_signature}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan 01 January Feb 02 February Mar 03 March Apr 04 April May 05 May Jun 06 June Jul 07 July
           Aug 08 August Sep 09 September Oct 10 October Nov 11 November Dec 12 December)
list(FIND months "${CMAKE_MATCH_2}" month_at)
math(EXPR number_at "${month_at} + 1")
math(EXPR name_at "${month_at} + 2")
list(GET months ${number_at} month_number)
list(GET months ${name_at} month_name)
string(REGEX REPLACE "^([0-9])$" "0\\1" day "${day}")
set(release_date ${year}-${month_number}-${day})
file(STRINGS data/${SKELVANE_APP_ID}.metainfo.xml newest_release REGEX "<release " LIMIT_COUNT 1)
if(NOT newest_release MATCHES "version=\"${PROJECT_VERSION}\" date=\"${release_date}\"")
  message(FATAL_ERROR "data/${SKELVANE_APP_ID}.metainfo.xml: the newest release is not version ${PROJECT_VERSION} "
                      "of ${release_date}, as in data/changelog")
endif()
file(STRINGS data/skelvane.1.in manual_title REGEX "^\\.TH ")
if(NOT manual_title MATCHES "\"${month_name} ${year}\" \"Skelvane @PROJECT_VERSION@\"")
  message(FATAL_ERROR "data/skelvane.1.in: the date is not ${month_name} ${year}, as in data/changelog")
endif()

# Every package carries the copyright file and the changelog in its doc folder.
foreach(component package IN ZIP_LISTS SKELVANE_COMPONENTS SKELVANE_PACKAGE_NAMES)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES data/copyright DESTINATION ${doc} COMPONENT ${component})
  skelvane_install_configured(${PROJECT_SOURCE_DIR}/data/changelog ${doc} changelog ${component} GZIP)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()

# The reference and examples to start from, where Debian's -dev packages keep
# theirs: in the image library's, which brings the raster library's along, so
# that everything the examples build with and the reference describes is
# installed with them. The raster library's stays free of Qt.
set(dev_doc ${CMAKE_INSTALL_DATADIR}/doc/${SKELVANE_XIMAGE3_DEV_PACKAGE})
install(DIRECTORY examples/ DESTINATION ${dev_doc}/examples COMPONENT ximage3_dev)
if(SKELVANE_INSTALL_REFERENCE)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/html/ DESTINATION ${dev_doc}/html COMPONENT ximage3_dev)
  # Registered with doc-base, so that documentation browsers list it.
  set(reference @SKELVANE_PREFIX@/${dev_doc}/html)
  file(WRITE ${PROJECT_BINARY_DIR}/skelvane-reference.doc-base.in "Document: skelvane-reference
Title: Skelvane SDK reference
Author: The Skelvane developers
Abstract: The raster routines for 8-bit palette-indexed layers and TXImage3,
 the layered indexed image widget for Qt 6: every type, function and member
 with its contract, and the SDK guide.
Section: Programming/C++

Format: HTML
Index: ${reference}/index.html
Files: ${reference}/*.html
")
  skelvane_install_configured(${PROJECT_BINARY_DIR}/skelvane-reference.doc-base.in ${CMAKE_INSTALL_DATADIR}/doc-base
    ${SKELVANE_XIMAGE3_DEV_PACKAGE}.skelvane-reference ximage3_dev)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skelvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed 95e8ece8 maintainers <maintainers@users.noreply.c-seed-95e8ece8.example>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE skelvane)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

# Library dependencies from dpkg-shlibdeps; our own libraries are not installed
# while packaging, so it finds them in the build and the component dependencies
# below name their packages instead.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_target_property(raster_dir raster BINARY_DIR)
get_target_property(ximage3_dir ximage3 BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${raster_dir} ${ximage3_dir})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "simulated radar display sweeping over banded terrain
Skelvane shows a radar plan-position display: a terrain of six smooth hills
in eight elevation bands, lit up by a turning sweep line and fading back like
the afterglow of a radar screen, with range rings, axes and an elevation
legend. Its colours come from a palette file that can be replaced.")

set(CPACK_DEBIAN_RASTER_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RASTER_DESCRIPTION "palette-indexed raster library of Skelvane
skelvane-raster draws into 8-bit palette-indexed layers: pixels, lines,
fills, circles and discs, pattern and gradient lines, markers, pixel
arithmetic and colour remapping. Plain C++, without Qt.")

set(CPACK_DEBIAN_XIMAGE3_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_XIMAGE3_DESCRIPTION "layered indexed image widget of Skelvane for Qt 6
skelvane-ximage3 is TXImage3, a Qt 6 widget holding 8-bit palette-indexed
layers, each with its own palette, drawn into with skelvane-raster and shown
in the widget's picture.")

set(CPACK_DEBIAN_RASTER_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_RASTER_DEV_DESCRIPTION "development files for Skelvane's raster library
The headers raster.h and version.h, the CMake package (find_package(Skelvane
COMPONENTS raster)) and the pkg-config file of skelvane-raster, the routines
for 8-bit palette-indexed layers. Plain C++, without Qt.")

set(CPACK_DEBIAN_XIMAGE3_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_XIMAGE3_DEV_PACKAGE_DEPENDS qt6-base-dev)
set(CPACK_DEBIAN_XIMAGE3_DEV_DESCRIPTION "development files for Skelvane's TXImage3 widget
The headers, the CMake targets (find_package(Skelvane COMPONENTS ximage3))
and the pkg-config file of skelvane-ximage3, the layered indexed image widget
for Qt 6, with the reference of both Skelvane libraries and examples to start
from.")

set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_ENHANCES designer-qt6)
set(CPACK_DEBIAN_DESIGNER_DESCRIPTION "Qt Designer plugin for Skelvane's TXImage3 widget
Puts TXImage3, the layered indexed image widget of skelvane-ximage3, in Qt
Designer's widget box, in the group Samples, with its properties.")

if(TARGET skelvane_python)
  # pybind11 reaches numpy's C API at run time, not through numpy's headers:
  # any python3-numpy serves.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${SKELVANE_PYTHON_DEPENDS}, python3-numpy")
  # skelvane.qt, and so the example, need PyQt6; the module does not.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-pyqt6)
  set(python_doc ${CMAKE_INSTALL_DATADIR}/doc/python3-skelvane)
  install(FILES src/python/README.md DESTINATION ${python_doc} COMPONENT python)
  install(FILES examples/python/radar.py DESTINATION ${python_doc}/examples COMPONENT python)
  # Byte-compiled at install and cleaned before removal, as dh_python3's
  # scripts do, so that the folder goes with the package.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/python3-skelvane/postinst
                                                ${PROJECT_SOURCE_DIR}/cmake/python3-skelvane/prerm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "Python 3 module of Skelvane's raster routines over numpy arrays
The module skelvane calls the routines of skelvane-raster on numpy arrays:
pixels, lines, circles and discs, circle tables, pattern lines, markers,
pixel arithmetic, colour remapping, point lists and palette files, each
clipped to its array, which it writes in place. skelvane.qt shows a layer
in PyQt6.")
endif()

# CPack writes no Multi-Arch field and calls ldconfig from the library
# packages' maintainer scripts: a script run after the build finishes them.
set(CPACK_SKELVANE_LIBRARY_PACKAGES ${SKELVANE_RASTER_PACKAGE} ${SKELVANE_XIMAGE3_PACKAGE})
set(CPACK_SKELVANE_MULTIARCH_SAME_PACKAGES ${CPACK_SKELVANE_LIBRARY_PACKAGES} skelvane-designer-plugin)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-finish.cmake)

include(CPack)
cpack_add_component(program DEPENDS raster ximage3)
cpack_add_component(raster)
cpack_add_component(ximage3 DEPENDS raster)
cpack_add_component(raster_dev DEPENDS raster)
cpack_add_component(ximage3_dev DEPENDS ximage3 raster_dev)
cpack_add_component(designer DEPENDS ximage3)
if(TARGET skelvane_python)
  cpack_add_component(python DEPENDS raster)
endif()
