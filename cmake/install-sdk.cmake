# SPDX-License-Identifier: MIT
# The SDK's install: each library with its headers under include/skelvane/, a
# CMake package whose components are the libraries, and a pkg-config file each.
# Each library is two install components, so two packages: the library itself
# (`raster`, `ximage3`) and what building against it needs (`raster_dev`,
# `ximage3_dev`), so that a developer using the raster library alone gets no Qt.
include(CMakePackageConfigHelpers)

set(SKELVANE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Skelvane)
set(SKELVANE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# One export set and one pkg-config file per library, so that a consumer of
# raster alone never loads Qt, each in the library's development component.
# The pkg-config file's folders are filled in now, the prefix at install time.
set(SKELVANE_PREFIX "@SKELVANE_PREFIX@")
function(skelvane_install_library target export_name)
  install(TARGETS ${target} EXPORT ${export_name}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${target} NAMELINK_COMPONENT ${target}_dev)
  install(FILES ${ARGN} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/skelvane COMPONENT ${target}_dev)
  install(EXPORT ${export_name} NAMESPACE Skelvane:: DESTINATION ${SKELVANE_CMAKE_DIR} COMPONENT ${target}_dev)
  get_target_property(pc ${target} OUTPUT_NAME)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc.in @ONLY)
  skelvane_install_configured(${PROJECT_BINARY_DIR}/${pc}.pc.in ${SKELVANE_PKGCONFIG_DIR} ${pc}.pc ${target}_dev)
endfunction()

skelvane_install_library(raster SkelvaneRasterTargets ${SKELVANE_RASTER_HEADERS})
skelvane_install_library(ximage3 SkelvaneXimage3Targets ${SKELVANE_XIMAGE3_HEADERS})

configure_package_config_file(cmake/SkelvaneConfig.cmake.in ${PROJECT_BINARY_DIR}/SkelvaneConfig.cmake
  INSTALL_DESTINATION ${SKELVANE_CMAKE_DIR})
# 0.x: a new minor version may break the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/SkelvaneConfigVersion.cmake COMPATIBILITY SameMinorVersion)
# With raster's development files: the image library's depend on them, so the
# package file is there whichever of the two is installed, and it looks for
# each library's targets only where they are.
install(FILES ${PROJECT_BINARY_DIR}/SkelvaneConfig.cmake ${PROJECT_BINARY_DIR}/SkelvaneConfigVersion.cmake
  DESTINATION ${SKELVANE_CMAKE_DIR} COMPONENT raster_dev)
