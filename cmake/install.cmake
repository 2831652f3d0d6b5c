# Installing the game on a desktop: the program, its menu entry and icons, the manual page, the
# software-centre data and the documents (README, copyright, changelog).
#
# With TOUCHLINE_DEBIAN_PACKAGE=ON the build is the Debian package's, and `cpack` in it writes the
# .deb: the program goes to games/ as Debian's rule for games asks (other installs keep bin/), it
# is compiled and linked with Debian's hardening flags (dpkg-buildflags) and stripped as Debian's
# own packaging tools strip. Without it there is no cpack configuration, so no package is made
# from a build that is not fit for one.
include(GNUInstallDirs)

# Software centres know the game by this id and show its screenshots from this web address; the
# package names its maintainer. The project has no web home yet: these are settings so a release
# sets them once, and the defaults use the reserved .invalid domain so no one else's name is
# claimed.
set(TOUCHLINE_APP_ID "invalid.touchline.touchline" CACHE STRING
    "Reverse-domain id the software centres know the game by, in lowercase")
set(TOUCHLINE_WEB_ADDRESS "https://touchline.invalid" CACHE STRING
    "Web address of the game's home page; its screenshots are under /screenshots")
set(TOUCHLINE_DEVELOPER "Touchline developers" CACHE STRING
    "Who makes the game, as software centres name them")
set(TOUCHLINE_MAINTAINER "Touchline developers <touchline@touchline.invalid>" CACHE STRING
    "Maintainer of the Debian package and its changelog: Name <address>")
option(TOUCHLINE_DEBIAN_PACKAGE
       "Build the Debian package: the program in games/, Debian's hardening flags, cpack" OFF)

# The release notes come from NEWS.md, whose newest version must be the one being built.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/NEWS.md)
file(STRINGS ${CMAKE_SOURCE_DIR}/NEWS.md touchline_news_headings REGEX "^## ")
list(GET touchline_news_headings 0 touchline_newest)
if(NOT touchline_newest MATCHES "^## ${PROJECT_VERSION} \\(")
  message(FATAL_ERROR "NEWS.md's newest version is '${touchline_newest}', not ${PROJECT_VERSION}")
endif()

if(TOUCHLINE_DEBIAN_PACKAGE)
  # What Debian's package build adds: on Debian 12 fortify, the strong stack protector, format
  # checks, full RELRO with bind-now (PIE is the compiler's default). A packager's own
  # DEB_BUILD_MAINT_OPTIONS wins.
  find_program(TOUCHLINE_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(touchline_maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  if(touchline_maint_options STREQUAL "")
    set(touchline_maint_options "hardening=+all")
  endif()
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${touchline_maint_options}
              ${TOUCHLINE_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE touchline_deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # The flags of a directory are read when the build files are written, so they reach every
  # target here, also those made before this file.
  string(APPEND CMAKE_C_FLAGS " ${touchline_deb_CPPFLAGS} ${touchline_deb_CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${touchline_deb_CPPFLAGS} ${touchline_deb_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${touchline_deb_LDFLAGS}")
  set(TOUCHLINE_PROGRAM_DIR games)
else()
  set(TOUCHLINE_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
endif()

# The application icon is a pixmap under data/icon; tools/app_icon turns it into the menu's PNGs
# and into the window icon's pixels, always by whole-number scales.
add_executable(app_icon ${CMAKE_SOURCE_DIR}/tools/app_icon.cpp
                        ${CMAKE_SOURCE_DIR}/platform/hosts/png_writer.cpp)
target_include_directories(app_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(app_icon PRIVATE PNG::PNG)
set_target_properties(app_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TOUCHLINE_ICON_SOURCE ${CMAKE_SOURCE_DIR}/data/icon/touchline.txt)
set(TOUCHLINE_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(touchline_icon_files "")
foreach(size 32 48 64 128 256)
  set(folder ${TOUCHLINE_ICON_DIR}/${size}x${size}/apps)
  add_custom_command(
    OUTPUT ${folder}/touchline.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND app_icon ${TOUCHLINE_ICON_SOURCE} png ${size} ${folder}/touchline.png
    DEPENDS app_icon ${TOUCHLINE_ICON_SOURCE}
    COMMENT "Drawing the ${size}-pixel application icon"
    VERBATIM)
  list(APPEND touchline_icon_files ${folder}/touchline.png)
  install(FILES ${folder}/touchline.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(touchline_icons ALL DEPENDS ${touchline_icon_files})

# The window host sets the same picture as the window's icon (its size is kWindowIconSize in
# platform/hosts/window_icon.hpp; a different number here fails to compile).
set(TOUCHLINE_WINDOW_ICON ${TOUCHLINE_GEN_DIR}/window_icon.cpp)
add_custom_command(
  OUTPUT ${TOUCHLINE_WINDOW_ICON}
  COMMAND app_icon ${TOUCHLINE_ICON_SOURCE} cpp 64 ${TOUCHLINE_WINDOW_ICON}
  DEPENDS app_icon ${TOUCHLINE_ICON_SOURCE}
  COMMENT "Compiling the window icon"
  VERBATIM)
target_sources(touchline_sdl_host PRIVATE ${TOUCHLINE_WINDOW_ICON})
# The icon tests compare the menu's PNGs and the window's icon with the pixels compiled in.
foreach(test app_icon_test window_icon_test)
  if(TARGET ${test})
    target_sources(${test} PRIVATE ${TOUCHLINE_WINDOW_ICON})
    add_dependencies(${test} touchline_icons app_icon touchline)
  endif()
endforeach()

# The changelog and the releases of the software-centre data are made from NEWS.md by newsc; the
# manual page and the changelog are installed compressed (gzip -n: no name, no time stamp, so the
# same sources give the same bytes), their sources stay plain text.
add_executable(newsc ${CMAKE_SOURCE_DIR}/tools/newsc.cpp)
target_include_directories(newsc PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(newsc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
if(TARGET news_test)
  add_dependencies(news_test newsc)
endif()
find_program(TOUCHLINE_GZIP gzip REQUIRED)

set(TOUCHLINE_NEWS ${CMAKE_SOURCE_DIR}/NEWS.md)
set(touchline_share ${CMAKE_BINARY_DIR}/share)
configure_file(${CMAKE_SOURCE_DIR}/share/metainfo/touchline.metainfo.xml.in
               ${touchline_share}/metainfo/touchline.metainfo.xml.in @ONLY)
set(TOUCHLINE_METAINFO ${touchline_share}/metainfo/${TOUCHLINE_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${TOUCHLINE_METAINFO}
  COMMAND newsc metainfo ${TOUCHLINE_NEWS} ${touchline_share}/metainfo/touchline.metainfo.xml.in
          ${TOUCHLINE_METAINFO}
  DEPENDS newsc ${TOUCHLINE_NEWS} ${touchline_share}/metainfo/touchline.metainfo.xml.in
  COMMENT "Writing the software-centre data with the releases of NEWS.md"
  VERBATIM)
add_custom_command(
  OUTPUT ${touchline_share}/doc/changelog.gz
  COMMAND newsc changelog ${TOUCHLINE_NEWS} touchline ${TOUCHLINE_MAINTAINER}
          ${touchline_share}/doc/changelog
  COMMAND ${TOUCHLINE_GZIP} -9nf ${touchline_share}/doc/changelog
  DEPENDS newsc ${TOUCHLINE_NEWS}
  COMMENT "Writing the changelog from NEWS.md"
  VERBATIM)
add_custom_command(
  OUTPUT ${touchline_share}/man/man6/touchline.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/share/man/man6/touchline.6
          ${touchline_share}/man/man6/touchline.6
  COMMAND ${TOUCHLINE_GZIP} -9nf ${touchline_share}/man/man6/touchline.6
  DEPENDS ${CMAKE_SOURCE_DIR}/share/man/man6/touchline.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(touchline_documents ALL
                  DEPENDS ${TOUCHLINE_METAINFO} ${touchline_share}/doc/changelog.gz
                          ${touchline_share}/man/man6/touchline.6.gz)

install(TARGETS touchline RUNTIME DESTINATION ${TOUCHLINE_PROGRAM_DIR})
if(TOUCHLINE_DEBIAN_PACKAGE)
  # As Debian strips a program: the symbols, and the compiler's notes it has no use for.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
                  --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TOUCHLINE_PROGRAM_DIR}/touchline\"
                  COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/share/applications/touchline.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOUCHLINE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${touchline_share}/man/man6/touchline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/copyright
              ${touchline_share}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT TOUCHLINE_DEBIAN_PACKAGE)
  return()
endif()
# The Debian package: dpkg-shlibdeps works out the runtime libraries (SDL2, libpng, the C++
# runtime) from the program itself, so the dependencies follow whatever the build linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME touchline)
set(CPACK_PACKAGE_VENDOR "${TOUCHLINE_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${TOUCHLINE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rugby club management game for one to four managers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One to four managers take turns at one machine, each running a club in the\n\
rugby league or the rugby union world: picking the side, trading players,\n\
borrowing from the bank and living through seasons of leagues, cups,\n\
internationals and a World Cup.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOUCHLINE_WEB_ADDRESS}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
