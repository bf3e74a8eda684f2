# The Windows installer: the executable, the Qt it needs (gathered by windeployqt, WebEngine's
# helper process and resources included), the Visual C++ runtime, and an NSIS installer with a
# Start menu entry and an uninstaller (cpack -G NSIS). APP_* come from the station profile.
get_target_property(qmake_location Qt6::qmake IMPORTED_LOCATION)
get_filename_component(qt_bin_dir "${qmake_location}" DIRECTORY)
find_program(WINDEPLOYQT windeployqt HINTS "${qt_bin_dir}" REQUIRED)

install(TARGETS velmirana-fm-desktop RUNTIME DESTINATION .)
install(CODE "
  execute_process(
    COMMAND \"${WINDEPLOYQT}\" --release --no-translations --no-compiler-runtime
            --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/velmirana-fm-desktop.exe\"
    COMMAND_ERROR_IS_FATAL ANY)")

set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
include(InstallRequiredSystemLibraries)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME "${APP_PRODUCT_NAME}")
set(CPACK_PACKAGE_VENDOR "${APP_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${APP_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${APP_PRODUCT_NAME}")
set(CPACK_PACKAGE_EXECUTABLES velmirana-fm-desktop "${APP_PRODUCT_NAME}")
set(CPACK_NSIS_INSTALLED_ICON_NAME velmirana-fm-desktop.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/icons/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/icons/icon.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN velmirana-fm-desktop.exe)
# The start-at-login value the player may have written goes with it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "DeleteRegValue HKCU 'Software\\Microsoft\\Windows\\CurrentVersion\\Run' '${APP_PRODUCT_NAME}'")
include(CPack)
