# The 32-bit Windows console build (i686), runs on every Windows and WinBoard.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TAVRIN_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
