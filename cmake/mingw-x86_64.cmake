# The 64-bit Windows console build (x86-64), for 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TAVRIN_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
