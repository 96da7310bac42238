# SPDX-License-Identifier: MIT
# Debian packages through CPack (`make package`): the install components become
# skelvane (program), libskelvane0 (libraries) and libskelvane-dev
# (development), each requiring the others it needs at the exact version.
# Configure with the prefix /usr: CPack packages under /usr, and paths that the
# build writes into files (the desktop entry, the manual page) follow the prefix.

set(SKELVANE_COMPONENTS program libraries development)
set(SKELVANE_PACKAGE_NAMES skelvane libskelvane0 libskelvane-dev)

# Writes SOURCE into DESTINATION as NAME.gz (gzip -9n, as Debian wants),
# with @SKELVANE_DATA_DIR@, @SKELVANE_APPLICATIONS_DIR@ and @PROJECT_VERSION@
# filled in at install time so that a prefix given to `cmake --install --prefix` lands in it.
function(skelvane_install_gzipped source name destination component)
  set(staged ${PROJECT_BINARY_DIR}/gzipped/${component}/${name})
  install(CODE "
    set(SKELVANE_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/skelvane\")
    set(SKELVANE_APPLICATIONS_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    set(PROJECT_VERSION ${PROJECT_VERSION})
    configure_file(\"${source}\" \"${staged}\" @ONLY)
    execute_process(COMMAND gzip -9nf \"${staged}\" COMMAND_ERROR_IS_FATAL ANY)
  " COMPONENT ${component})
  install(FILES ${staged}.gz DESTINATION ${destination} COMPONENT ${component})
endfunction()

# What the menu and the software centre read, and the manual page.
set(SKELVANE_APP_ID example.skelvane.Skelvane)
install(FILES data/${SKELVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
skelvane_install_gzipped(${PROJECT_SOURCE_DIR}/data/skelvane.1.in skelvane.1 ${CMAKE_INSTALL_MANDIR}/man1 program)

# Every package carries the copyright file and the changelog in its doc folder.
file(STRINGS data/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^skelvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()
foreach(component package IN ZIP_LISTS SKELVANE_COMPONENTS SKELVANE_PACKAGE_NAMES)
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES data/copyright DESTINATION ${doc} COMPONENT ${component})
  skelvane_install_gzipped(${PROJECT_SOURCE_DIR}/data/changelog changelog ${doc} ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()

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
# while packaging, so it finds them in the build and the component dependency
# below names their package instead.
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

set(CPACK_DEBIAN_LIBRARIES_PACKAGE_SECTION libs)
install(FILES data/lintian/libskelvane0 DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT libraries)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-ldconfig-trigger.cmake)
set(CPACK_DEBIAN_LIBRARIES_DESCRIPTION "palette-indexed raster and layered image libraries of Skelvane
skelvane-raster draws into 8-bit palette-indexed layers (pixels, lines,
fills, circles and discs, pattern and gradient lines, markers, colour
remapping); skelvane-ximage3 is TXImage3, a Qt 6 widget showing such layers,
each with its own palette.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS qt6-base-dev)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "development files for the Skelvane raster and image libraries
Headers, a CMake package (find_package(Skelvane)) and pkg-config files for
skelvane-raster and skelvane-ximage3, and a Qt Designer plugin that puts
TXImage3 in Designer's widget box.")

include(CPack)
cpack_add_component(program DEPENDS libraries)
cpack_add_component(libraries)
cpack_add_component(development DEPENDS libraries)
