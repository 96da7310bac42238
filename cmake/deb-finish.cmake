# SPDX-License-Identifier: MIT
# Run by CPack after it has built the packages, to do what CPack 3.25 cannot:
# - a library package gets glibc's ldconfig trigger in place of the maintainer
#   scripts in which CPack calls ldconfig (Debian leaves that to the trigger);
#   scripts that do anything else stop the build rather than being dropped;
# - the packages that can be installed beside the same package of another
#   architecture say Multi-Arch: same.

# Fails unless the maintainer script `script` does nothing but call ldconfig.
function(expect_only_ldconfig script)
  if(NOT EXISTS ${script})
    return()
  endif()
  file(STRINGS ${script} lines)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "" AND NOT line MATCHES "^#" AND NOT line MATCHES "^set -e$" AND
       NOT line MATCHES "^(if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|fi|/?[a-z/]*ldconfig)$")
      message(FATAL_ERROR "${script} does more than call ldconfig: '${line}'")
    endif()
  endforeach()
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND dpkg-deb --field ${deb} Package OUTPUT_VARIABLE package OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT package IN_LIST CPACK_SKELVANE_LIBRARY_PACKAGES AND NOT package IN_LIST CPACK_SKELVANE_MULTIARCH_SAME_PACKAGES)
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/finish-${package})
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  if(package IN_LIST CPACK_SKELVANE_LIBRARY_PACKAGES)
    foreach(script postinst postrm)
      expect_only_ldconfig(${tree}/DEBIAN/${script})
      file(REMOVE ${tree}/DEBIAN/${script})
    endforeach()
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
  endif()
  if(package IN_LIST CPACK_SKELVANE_MULTIARCH_SAME_PACKAGES)
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "(\nArchitecture: [^\n]*\n)" "\\1Multi-Arch: same\n" control "\n${control}")
    string(SUBSTRING "${control}" 1 -1 control)
    file(WRITE ${tree}/DEBIAN/control "${control}")
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
