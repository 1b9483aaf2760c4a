# The packages: cpack -G DEB makes the Debian package of the system layout,
# cpack -G TGZ the portable archive (one program folder). Plain cpack makes both.
set(CPACK_PACKAGE_NAME tirvalona)
set(CPACK_PACKAGE_VENDOR Tirvalona)
set(CPACK_PACKAGE_CONTACT "${TIRVALONA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small programming exercises with a Czech user interface")
set(CPACK_PACKAGE_DESCRIPTION "Tirvalonachan is a desktop program whose window holds eleven exercise pages:
sums, a right triangle, wages, an exam verdict, a sentence compiler with its
record file, a text-file tool, drawing and a few more. Tirvalona is a console
program with a numbered menu of seventeen small exercises.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(TIRVALONA_GUI)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TIRVALONA_MAKER_WEB_PAGE}")
endif()
# The libraries the programs link, found by dpkg-shlibdeps; and what they load
# at run time, which it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TIRVALONA_GUI)
  string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    libcanberra0           # the system sounds, loaded at the first sound
    fonts-liberation2      # the faces the pages were laid out for
    xdg-utils              # xdg-open: the maker's web page in the desktop's browser
    qt6-translations-l10n) # Qt's Czech texts of the standard dialogs and buttons
  string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xterm | x-terminal-emulator" # a terminal for the console programs started from "Další projekty"
    sound-theme-freedesktop       # the sounds themselves
    qt6-wayland)                  # a native window on a Wayland desktop
endif()

include(CPack)
