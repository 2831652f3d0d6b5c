# Installing the game on a desktop: the program, its menu entry and icons, the manual page, the
# software-centre data and the README; `cpack -G DEB` packs the same files as a Debian package.
include(GNUInstallDirs)

# Software centres know the game by this id and show its screenshot from this web address. The
# project has no web home yet: both are settings so a release sets them once, and the defaults
# use the reserved .invalid domain so no one else's name is claimed.
set(TOUCHLINE_APP_ID "invalid.touchline.Touchline" CACHE STRING
    "Reverse-domain id the software centres know the game by")
set(TOUCHLINE_WEB_ADDRESS "https://touchline.invalid" CACHE STRING
    "Web address of the game's home page; its screenshots are under /screenshots")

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

configure_file(${CMAKE_SOURCE_DIR}/share/metainfo/touchline.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/share/metainfo/touchline.metainfo.xml @ONLY)

install(TARGETS touchline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/share/applications/touchline.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/touchline.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/share/man/man6/touchline.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: dpkg-shlibdeps works out the runtime libraries (SDL2, libpng, the C++
# runtime) from the program itself, so the dependencies follow whatever the build linked.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME touchline)
set(CPACK_PACKAGE_VENDOR "Touchline developers")
set(CPACK_PACKAGE_CONTACT "Touchline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rugby club management game for one to four managers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One to four managers take turns at one machine, each running a club in the rugby league\n\
or the rugby union world: picking the side, trading players, borrowing from the bank and\n\
living through seasons of leagues, cups, internationals and a World Cup.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
