# Where `cmake --install` puts the player on Linux, and the Debian package `make package` builds:
# the program, its desktop entry, its AppStream metainfo and its icons in the hicolor theme.
include(GNUInstallDirs)

station_identity(${STATION_PROFILE} APP)
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/app.desktop.in
               ${packaging_dir}/${APP_IDENTIFIER}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/app.metainfo.xml.in
               ${packaging_dir}/${APP_IDENTIFIER}.metainfo.xml @ONLY)

install(TARGETS velmirana-fm-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${APP_IDENTIFIER}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/${APP_IDENTIFIER}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${APP_IDENTIFIER}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${APP_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${APP_VERSION})
set(CPACK_PACKAGE_VENDOR ${APP_COMPANY_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${APP_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${APP_WEBSITE})
set(CPACK_PACKAGE_CONTACT "${APP_PRODUCT_NAME} <${APP_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries linked come from dpkg-shlibdeps (the webview's helper process among them); the
# rest is loaded at run time: the window-system plugins and the engine's data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6webengine6-data")
include(CPack)
