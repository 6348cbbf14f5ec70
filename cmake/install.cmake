# Install rules and packages, included by the top-level CMakeLists.txt.
#
# Linux and other POSIX systems, the Debian games layout:
#   ${prefix}/games/tavrinkm                          the engine
#   ${prefix}/share/games/tavrinkm/tavrin.opn         the book
#   ${sysconfdir}/tavrinkm/tavrin.ini                 settings, BookFile absolute
#   ${prefix}/share/man/man6/tavrinkm.6.gz            manual page
#   ${prefix}/share/games/plugins/xboard/tavrinkm.eng xboard's engine-list entry
#   ${prefix}/share/games/plugins/logos/tavrinkm.png  logo for that list
#   ${prefix}/share/doc/tavrinkm/                     README, copyright, changelog
#   ${prefix}/share/doc/tavrinkm/doc/                 the guides (README's links)
# CPack makes a .deb of it. Windows: both engines (tavrinkm64.exe,
# tavrinkm32.exe), tavrin.ini, tavrin.opn, logo.bmp and readme.txt in one
# folder, and CPack makes a ZIP of it.

set(TAVRIN_DIST ${CMAKE_BINARY_DIR}/dist)
set(TAVRIN_PACKAGE_MAINTAINER "TavrinKM developers <tavrinkm@example.org>"
  CACHE STRING "Maintainer named in the .deb and its changelog")
set(CPACK_PACKAGE_NAME tavrinkm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TavrinKM developers")
set(CPACK_PACKAGE_CONTACT ${TAVRIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess engine for the Knightmate variant")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The logo, drawn from its pixel source at every configure: a PNG for
# xboard, a BMP for WinBoard.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(tavrin_make_logo out)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-logo
    ${CMAKE_SOURCE_DIR}/packaging/logo.txt ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tools/make-logo failed: ${rc}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/packaging/logo.txt ${CMAKE_SOURCE_DIR}/tools/make-logo)
endfunction()

if(WIN32)
  # The ZIP is the 64-bit build's: it holds both engines, this build's .exe
  # as tavrinkm64.exe and the 32-bit build's as tavrinkm32.exe, so the
  # 32-bit build (the windows preset) has no install rules of its own.
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    return()
  endif()
  set(TAVRIN_WIN32_BUILD_DIR ${CMAKE_SOURCE_DIR}/build/windows CACHE PATH
    "32-bit Windows build whose tavrinkm.exe the ZIP holds as tavrinkm32.exe")
  # The ZIP's file name is also the name of the folder it unpacks to, which
  # readme.txt names.
  set(TAVRIN_ZIP_FOLDER tavrinkm-${PROJECT_VERSION}-windows)
  # readme.txt and tavrin.ini with Windows line ends, for Notepad.
  file(READ ${CMAKE_SOURCE_DIR}/packaging/readme.txt readme)
  file(CONFIGURE OUTPUT ${TAVRIN_DIST}/readme.txt CONTENT "${readme}" @ONLY NEWLINE_STYLE CRLF)
  file(READ ${CMAKE_SOURCE_DIR}/data/tavrin.ini settings)
  file(CONFIGURE OUTPUT ${TAVRIN_DIST}/tavrin.ini CONTENT "${settings}" @ONLY NEWLINE_STYLE CRLF)
  tavrin_make_logo(${TAVRIN_DIST}/logo.bmp)
  install(PROGRAMS $<TARGET_FILE:tavrinkm> DESTINATION . RENAME tavrinkm64.exe)
  # The 32-bit engine is brought up to date in its own build first.
  install(CODE "
    if(NOT EXISTS \"${TAVRIN_WIN32_BUILD_DIR}/build.ninja\")
      message(FATAL_ERROR \"no 32-bit Windows build in ${TAVRIN_WIN32_BUILD_DIR}: \"
        \"run cmake --workflow --preset windows first\")
    endif()
    execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${TAVRIN_WIN32_BUILD_DIR}\"
      --target tavrinkm RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR \"building the 32-bit engine failed: \${rc}\")
    endif()")
  install(PROGRAMS ${TAVRIN_WIN32_BUILD_DIR}/tavrinkm.exe DESTINATION . RENAME tavrinkm32.exe)
  install(FILES ${TAVRIN_DIST}/tavrin.ini ${CMAKE_SOURCE_DIR}/data/tavrin.opn
    ${TAVRIN_DIST}/logo.bmp ${TAVRIN_DIST}/readme.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${TAVRIN_ZIP_FOLDER})
  include(CPack)
  return()
endif()

set(TAVRIN_INSTALL_GAMESDIR games CACHE PATH "Folder for the engine, under the prefix")
set(TAVRIN_BOOKDIR ${CMAKE_INSTALL_DATADIR}/games/tavrinkm)
set(TAVRIN_PLUGINDIR ${CMAKE_INSTALL_DATADIR}/games/plugins)
# The settings folder is under the prefix (so that --prefix moves it) unless
# the prefix puts it elsewhere: /usr has its settings in /etc.
if(CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}")
  set(TAVRIN_SETTINGSDIR ${CMAKE_INSTALL_SYSCONFDIR}/tavrinkm)
else()
  set(TAVRIN_SETTINGSDIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/tavrinkm)
endif()
# Full paths, for the files that name other installed files.
foreach(dir GAMESDIR BOOKDIR PLUGINDIR)
  if(dir STREQUAL "GAMESDIR")
    set(rel ${TAVRIN_INSTALL_GAMESDIR})
  else()
    set(rel ${TAVRIN_${dir}})
  endif()
  if(IS_ABSOLUTE ${rel})
    set(TAVRIN_FULL_${dir} ${rel})
  else()
    set(TAVRIN_FULL_${dir} ${CMAKE_INSTALL_PREFIX}/${rel})
  endif()
endforeach()
set(TAVRIN_FULL_SYSCONFDIR ${CMAKE_INSTALL_FULL_SYSCONFDIR})

# The installed settings file is the shipped one with the book's full path.
file(READ ${CMAKE_SOURCE_DIR}/data/tavrin.ini settings)
string(REPLACE "\nBookFile=tavrin.opn\n" "\nBookFile=${TAVRIN_FULL_BOOKDIR}/tavrin.opn\n"
  installed_settings "${settings}")
if(installed_settings STREQUAL settings)
  message(FATAL_ERROR "data/tavrin.ini has no line BookFile=tavrin.opn")
endif()
file(CONFIGURE OUTPUT ${TAVRIN_DIST}/tavrin.ini CONTENT "${installed_settings}")

# The manual page carries the date of the release, the changelog's latest
# entry ("Tue, 22 Dec 2026 08:00:00 +0000"), as YYYY-MM-DD.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog.in release_line REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_line MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog.in: no date in its first sign-off line")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
  message(FATAL_ERROR "packaging/changelog.in: no month ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
  set(month 0${month})
endif()
if(day LESS 10)
  set(day 0${day})
endif()
set(TAVRIN_RELEASE_DATE ${year}-${month}-${day})
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinkm.6.in ${TAVRIN_DIST}/tavrinkm.6 @ONLY)
# xboard lists the entry's "cd DIR;COMMAND" as "COMMAND" -fd DIR, copying DIR
# as it stands, and reads the rest of that list line as its own options. So
# the words after the folder, "-variant knightmate", switch xboard to
# Knightmate when the engine is picked from the list: xboard switches by
# itself to the one variant an engine announces only when it starts with
# that engine, not when the engine is loaded later. /bin/sh's cd ignores
# them; the engine needs no cd anyway, as the installed settings file names
# the book by its full path. No blank after the semicolon: xboard keeps it in
# the command, whose name then matches no logo.
configure_file(${CMAKE_SOURCE_DIR}/packaging/tavrinkm.eng.in ${TAVRIN_DIST}/tavrinkm.eng @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${TAVRIN_DIST}/changelog @ONLY)
# Compressed the Debian way (-9, no name or time stamp), made again at every
# configure.
function(tavrin_gzip file)
  execute_process(COMMAND gzip -9n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${rc}")
  endif()
endfunction()
tavrin_gzip(${TAVRIN_DIST}/tavrinkm.6)
tavrin_gzip(${TAVRIN_DIST}/changelog)
tavrin_make_logo(${TAVRIN_DIST}/tavrinkm.png)

install(TARGETS tavrinkm RUNTIME DESTINATION ${TAVRIN_INSTALL_GAMESDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/tavrin.opn DESTINATION ${TAVRIN_BOOKDIR})
install(FILES ${TAVRIN_DIST}/tavrin.ini DESTINATION ${TAVRIN_SETTINGSDIR})
install(FILES ${TAVRIN_DIST}/tavrinkm.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TAVRIN_DIST}/tavrinkm.eng DESTINATION ${TAVRIN_PLUGINDIR}/xboard)
install(FILES ${TAVRIN_DIST}/tavrinkm.png DESTINATION ${TAVRIN_PLUGINDIR}/logos)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
  ${TAVRIN_DIST}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/doc/using.md ${CMAKE_SOURCE_DIR}/doc/developing.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)

# The .deb: its files are those installed under the configured prefix.
file(CONFIGURE OUTPUT ${TAVRIN_DIST}/conffiles
  CONTENT "${CMAKE_INSTALL_FULL_SYSCONFDIR}/tavrinkm/tavrin.ini\n")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package preset's .deb takes its dependencies from dpkg-shlibdeps
# (dpkg-dev), which finds the shared objects with file's help; without them
# CPack builds a package that depends on nothing and calls it a success.
if(TAVRIN_DEBIAN_PACKAGE)
  find_program(TAVRIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(TAVRIN_FILE_COMMAND file)
  set(missing)
  if(NOT TAVRIN_DPKG_SHLIBDEPS)
    list(APPEND missing dpkg-dev)
  endif()
  if(NOT TAVRIN_FILE_COMMAND)
    list(APPEND missing file)
  endif()
  if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "The Debian package needs ${missing} to find the libraries it depends "
      "on (dpkg-shlibdeps comes with dpkg-dev): apt-get install ${missing}, then run the "
      "workflow again.")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xboard)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${TAVRIN_DIST}/conffiles)
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "TavrinKM plays Knightmate, the chess variant in which the royal piece leaps
like a knight and the piece written N steps one square in any direction.
It speaks the xboard (WinBoard) protocol: xboard lists it among its engines
once it is installed. It plays on conventional, incremental or fixed clocks,
ponders, analyses and plays from a text opening book.")
include(CPack)
