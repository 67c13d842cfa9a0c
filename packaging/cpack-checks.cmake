# Read by cpack. Without dpkg-shlibdeps CPack quietly writes a package that
# lists none of the libraries the program links, which installs and then
# cannot start: refuse to build such a package.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(VELMAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT VELMAR_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is missing: the package's library dependencies cannot be computed")
  endif()
endif()
