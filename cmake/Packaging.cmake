# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
# Desktop integration, the Windows resources and the Debian package.
#
# Everything the desktop needs is placed by `cmake --install`, so the package is only the
# installed tree plus its metadata.

set(QUENZAL_APP_ID org.quenzal.Quenzal)
set(QUENZAL_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
set(QUENZAL_ICON_SIZES 16 24 32 48 64 128 256)

# The icon inside the program, for its window and taskbar entry when no installed icon theme
# provides it (a run from the build tree, Windows). The largest picture scales down cleanly.
set(quenzal_window_icon ${QUENZAL_ASSETS_DIR}/icons/hicolor/256x256/apps/${QUENZAL_APP_ID}.png)
set_source_files_properties(${quenzal_window_icon} PROPERTIES
    QT_RESOURCE_ALIAS ${QUENZAL_APP_ID}.png)
qt_add_resources(quenzal quenzal_icon
    PREFIX /icons
    FILES ${quenzal_window_icon}
)

if(WIN32)
    # The version information and the icon that Explorer shows.
    target_sources(quenzal PRIVATE ${QUENZAL_ASSETS_DIR}/windows/quenzal.rc)
endif()

if(UNIX AND NOT APPLE)
    install(FILES ${QUENZAL_ASSETS_DIR}/${QUENZAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${QUENZAL_ASSETS_DIR}/${QUENZAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${QUENZAL_ASSETS_DIR}/icons/hicolor/scalable/apps/${QUENZAL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size IN LISTS QUENZAL_ICON_SIZES)
        install(FILES ${QUENZAL_ASSETS_DIR}/icons/hicolor/${size}x${size}/apps/${QUENZAL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()

# The Debian package: `cpack -G DEB` in the build directory.
set(CPACK_PACKAGE_NAME quenzal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quenzal developers")
set(CPACK_PACKAGE_CONTACT "Quenzal developers <developers@quenzal.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "questionnaire that tells what a boyfriend is worth")
# Debian wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quenzal is a light-hearted questionnaire with a Simplified Chinese interface."
    "You answer 26 questions about your boyfriend - height, weight, eyesight, past"
    "relationships, age, illnesses, habits and behaviour - and it tells you what he"
    "is worth in whole yuan, by fixed rules. A companion web page beside the"
    "questionnaire follows the answers.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the font is only loaded at run time, so name it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)

# cpack packages what has been built (`make package` builds first) instead of building every
# target, tests included, on its own; the packaging test runs beside other tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
