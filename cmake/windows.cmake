# Windows build settings, included by the top-level CMakeLists.txt when the
# target is Windows.

# The launcher that runs this build's programs under Wine (the toolchain file
# names it as the cross-compiling emulator).
if(CMAKE_CROSSCOMPILING)
  set(TAVRIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endif()

# Debian's GoogleTest sources, built for the target by tests/CMakeLists.txt.
set(TAVRIN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree for cross builds")
