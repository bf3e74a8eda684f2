# The Windows installer: the executable with every DLL it loads, the Qt that windeployqt gathers
# (WebEngine's helper process and resources included), the Visual C++ runtime, and a per-user NSIS
# installer (packaging/windows/NSIS.template.in). APP_* come from the station profile.
#
# tests/windows includes this file too, with a stand-in program of the same name and
# WINDOWS_INSTALLER_DEPLOY_QT off, to build and run the installer under Wine.
option(WINDOWS_INSTALLER_DEPLOY_QT "Stage Qt with windeployqt" ON)
set(app velmirana-fm-desktop)
get_filename_component(repo_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

if(CMAKE_CROSSCOMPILING)
  # install(RUNTIME_DEPENDENCIES) reads the imports on the build machine only.
  install(TARGETS ${app} RUNTIME DESTINATION .)
else()
  # The DLLs the program imports, found where the build found them: libcurl's DLL and the zlib
  # DLL it imports in turn (x64-windows builds both as DLLs), and Qt's, which windeployqt also
  # copies. What Windows itself provides stays out.
  set(runtime_dirs)
  if(DEFINED VCPKG_INSTALLED_DIR AND DEFINED VCPKG_TARGET_TRIPLET)
    list(APPEND runtime_dirs ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin)
  endif()
  if(TARGET Qt6::qmake)
    get_target_property(qmake_location Qt6::qmake IMPORTED_LOCATION)
    get_filename_component(qt_bin_dir "${qmake_location}" DIRECTORY)
    list(APPEND runtime_dirs ${qt_bin_dir})
  endif()
  install(TARGETS ${app}
    RUNTIME_DEPENDENCIES
      DIRECTORIES ${runtime_dirs}
      PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
      POST_EXCLUDE_REGEXES "[\\/][Ss][Yy][Ss][Tt][Ee][Mm]32[\\/]"
    RUNTIME DESTINATION .)
endif()
# The DLLs of the libraries CMake links the program with (also when cross-compiling).
install(FILES $<TARGET_RUNTIME_DLLS:${app}> DESTINATION .)

if(WINDOWS_INSTALLER_DEPLOY_QT)
  get_target_property(qmake_location Qt6::qmake IMPORTED_LOCATION)
  get_filename_component(qt_bin_dir "${qmake_location}" DIRECTORY)
  find_program(WINDEPLOYQT windeployqt HINTS "${qt_bin_dir}" REQUIRED)
  install(CODE "
    execute_process(
      COMMAND \"${WINDEPLOYQT}\" --release --no-translations --no-compiler-runtime
              --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/${app}.exe\"
      COMMAND_ERROR_IS_FATAL ANY)")
endif()

set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
include(InstallRequiredSystemLibraries)

# Values reach CPack's configuration exactly as written here (CMake 4 would otherwise read a
# backslash in them as an escape).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR NSIS)
set(CPACK_MODULE_PATH ${repo_root}/packaging/windows)  # our NSIS.template.in
set(CPACK_PACKAGE_NAME "${APP_PRODUCT_NAME}")
set(CPACK_PACKAGE_VENDOR "${APP_COMPANY_NAME}")
set(CPACK_PACKAGE_VERSION "${APP_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${APP_PRODUCT_NAME}")
# One key for every version, so that an upgrade finds the installation before it.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${APP_PRODUCT_NAME}")
set(windows_installer_name "${APP_PACKAGE_NAME}-${APP_VERSION}-setup")
set(CPACK_PACKAGE_FILE_NAME "${windows_installer_name}")
set(CPACK_RESOURCE_FILE_LICENSE ${repo_root}/packaging/windows/LICENSE.txt)
set(CPACK_NSIS_MUI_ICON ${repo_root}/icons/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${repo_root}/icons/icon.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The installer's own code: 32-bit, the only kind NSIS's Windows releases bring.
if(NOT DEFINED CPACK_NSIS_TARGET)
  set(CPACK_NSIS_TARGET x86-unicode)
endif()
# Read by our template: the program in the installation's top folder, the AppUserModelID that
# the program gives its process, and the name of its data folders.
set(CPACK_NSIS_APP_EXE ${app}.exe)
set(CPACK_NSIS_APP_USER_MODEL_ID "${APP_IDENTIFIER}")
set(CPACK_NSIS_APP_DATA_FOLDER "${APP_IDENTIFIER}")
include(CPack)
