# Windows build settings, included by the top-level CMakeLists.txt when the
# target is Windows.

# The launcher that runs this build's programs under Wine (the toolchain file
# names it as the cross-compiling emulator).
if(CMAKE_CROSSCOMPILING)
  set(TAVRIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  # A 64-bit program needs a 64-bit prefix; a 32-bit one gets a 32-bit
  # prefix, as on an old Windows.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TAVRIN_WINEARCH win64)
  else()
    set(TAVRIN_WINEARCH win32)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  configure_file(${CMAKE_SOURCE_DIR}/tests/windows/tavrinkm-wine.in
    ${CMAKE_BINARY_DIR}/tavrinkm-wine @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE
    OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# Debian's GoogleTest sources, built for the target by tests/CMakeLists.txt.
set(TAVRIN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree for cross builds")
