# SPDX-License-Identifier: MIT
# Run by CPack after it has built the packages. CPack 3.25 calls ldconfig from
# the library package's maintainer scripts, which Debian leaves to glibc's
# ldconfig trigger: rebuild that package with the trigger and without the scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(deb MATCHES "/libskelvane0_[^/]*\\.deb$")
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/ldconfig-trigger)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    file(WRITE ${tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
  endif()
endforeach()
