# Where `cmake --install` puts the player on Linux, and the Debian package `make package` builds:
# the program, its desktop entry, its AppStream metainfo and its icons in the hicolor theme.
include(GNUInstallDirs)

station_identity(${STATION_PROFILE} APP)
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
# The menu entry names the program by its installed path, so that a prefix outside PATH works
# from the menu too. That path is known only when installing (`cmake --install --prefix`, or the
# package's prefix): the entry is made in two steps, the second one at install time.
set(APP_EXEC "@APP_EXEC@")
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/app.desktop.in
               ${packaging_dir}/${APP_IDENTIFIER}.desktop.in @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/app.metainfo.xml.in
               ${packaging_dir}/${APP_IDENTIFIER}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog.in ${packaging_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/copyright.in ${packaging_dir}/copyright @ONLY)
file(ARCHIVE_CREATE OUTPUT ${packaging_dir}/changelog.gz PATHS ${packaging_dir}/changelog
     FORMAT raw COMPRESSION GZip)

install(TARGETS velmirana-fm-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(APP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${APP_PACKAGE_NAME}\")
  configure_file(${packaging_dir}/${APP_IDENTIFIER}.desktop.in
                 ${packaging_dir}/installed/${APP_IDENTIFIER}.desktop @ONLY)")
install(FILES ${packaging_dir}/installed/${APP_IDENTIFIER}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${APP_PACKAGE_NAME})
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
set(CPACK_STRIP_FILES ON)
# The libraries linked come from dpkg-shlibdeps (the webview's helper process among them); the
# rest is loaded at run time: the window-system plugins and the engine's data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6webengine6-data")
include(CPack)
