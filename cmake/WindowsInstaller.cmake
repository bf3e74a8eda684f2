# The Windows installer: the executable with every DLL it loads, the Qt that windeployqt gathers
# (WebEngine's helper process and resources included), the Visual C++ runtime, and a per-user NSIS
# installer (packaging/windows/NSIS.template.in). APP_* come from the station profile.
#
# tests/windows includes this file too, with a stand-in program of the same name and
# WINDOWS_INSTALLER_DEPLOY_QT off, to build and run the installer under Wine.
option(WINDOWS_INSTALLER_DEPLOY_QT "Stage Qt with windeployqt" ON)
set(app velmirana-fm-desktop)
get_filename_component(repo_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The DLLs the program imports and theirs in turn, found where the build found them: libcurl's
# DLL and the zlib DLL it imports (x64-windows builds both as DLLs). Qt's are windeployqt's to
# gather, so the walk does not go into them (Qt WebEngine's delay-loaded Media Foundation DLLs
# are not on every build machine); what Windows provides stays out. A DLL that is not found is
# named, not an error: the installed program's smoke test shows it loads nothing from outside its
# folder and Windows'. Cross-compiled, MinGW's objdump reads the imports, and Windows' own DLLs
# are the ones not found.
set(runtime_dirs $<TARGET_FILE_DIR:${app}>)
if(DEFINED VCPKG_INSTALLED_DIR AND DEFINED VCPKG_TARGET_TRIPLET)
  list(APPEND runtime_dirs ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin)
endif()
set(read_imports)
if(CMAKE_CROSSCOMPILING)
  set(read_imports "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")")
endif()
install(TARGETS ${app} RUNTIME DESTINATION .)
install(CODE "${read_imports}
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES \"$<TARGET_FILE:${app}>\"
    DIRECTORIES \"$<JOIN:${runtime_dirs},\" \">\"
    PRE_EXCLUDE_REGEXES \"^[Aa][Pp][Ii]-[Mm][Ss]-\" \"^[Ee][Xx][Tt]-[Mm][Ss]-\" \"^[Qq][Tt]6\"
    POST_EXCLUDE_REGEXES \"[\\\\/][Ss][Yy][Ss][Tt][Ee][Mm]32[\\\\/]\"
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
  if(unresolved)
    list(JOIN unresolved \", \" names)
    message(STATUS \"Imports not found on this machine (Windows' own): \${names}\")
  endif()
  if(resolved)
    file(INSTALL \${resolved} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
  endif()")
# The DLLs of the libraries CMake links the program with (also when cross-compiling).
install(FILES $<TARGET_RUNTIME_DLLS:${app}> DESTINATION .)

if(WINDOWS_INSTALLER_DEPLOY_QT)
  get_target_property(qmake_location Qt6::qmake IMPORTED_LOCATION)
  get_filename_component(qt_bin_dir "${qmake_location}" DIRECTORY)
  find_program(WINDEPLOYQT windeployqt HINTS "${qt_bin_dir}" REQUIRED)
  # Qt's own translations stay out (the UI is the page's); the engine's locale packs come in
  # below.
  install(CODE "
    execute_process(
      COMMAND \"${WINDEPLOYQT}\" --release --no-translations --no-compiler-runtime
              --dir \"\${CMAKE_INSTALL_PREFIX}\" \"\${CMAKE_INSTALL_PREFIX}/${app}.exe\"
      COMMAND_ERROR_IS_FATAL ANY)")
  # Every locale pack the engine has: its own texts (context menus, form checks, error pages)
  # and the languages it asks pages for follow the system's language, and without the system's
  # pack the engine falls back to en-US.
  install(DIRECTORY "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtwebengine_locales"
          DESTINATION translations)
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
