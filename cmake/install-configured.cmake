# SPDX-License-Identifier: MIT
# Files whose text names where they are installed: filled in at install time,
# so that a prefix given to `cmake --install --prefix` lands in them. Each
# install prefix (and DESTDIR) stages its own copy, so that installs to
# different prefixes may run at the same time.

# Installs SOURCE as DESTINATION/NAME for COMPONENT, with @SKELVANE_PREFIX@,
# @SKELVANE_DATA_DIR@, @SKELVANE_APPLICATIONS_DIR@ and @PROJECT_VERSION@ filled
# in; with GZIP, as DESTINATION/NAME.gz compressed as Debian wants (gzip -9n).
function(skelvane_install_configured source destination name component)
  cmake_parse_arguments(PARSE_ARGV 4 arg "GZIP" "" "")
  set(installed ${name})
  set(compress "")
  if(arg_GZIP)
    set(installed ${name}.gz)
    set(compress "execute_process(COMMAND gzip -9nf \"\${staged}\" COMMAND_ERROR_IS_FATAL ANY)")
  endif()
  install(CODE "
    set(SKELVANE_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(SKELVANE_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/skelvane\")
    set(SKELVANE_APPLICATIONS_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    set(PROJECT_VERSION ${PROJECT_VERSION})
    string(MD5 prefix_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(staged \"${PROJECT_BINARY_DIR}/install-staging/\${prefix_key}/${component}/${name}\")
    configure_file(\"${source}\" \"\${staged}\" @ONLY)
    ${compress}
    file(INSTALL \"${PROJECT_BINARY_DIR}/install-staging/\${prefix_key}/${component}/${installed}\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\")
  " COMPONENT ${component})
endfunction()
