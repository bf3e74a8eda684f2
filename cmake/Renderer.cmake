# The UI: built by Vite for a station profile into a folder, then embedded into a target as
# compressed Qt resources under ":/renderer". The build writes a fixed set of files
# (vite/renderer-files.json), so the resources are known before it runs, and it runs again
# whenever a source of the UI, the npm packages or the profile change.
find_program(NPM NAMES npm.cmd npm REQUIRED)
find_program(NPX NAMES npx.cmd npx REQUIRED)

# The npm packages of the lock file, installed when they are missing or the lock file changed.
function(_npm_packages out)
  set(installed ${PROJECT_SOURCE_DIR}/node_modules/.package-lock.json)
  if(NOT TARGET npm_packages)
    add_custom_command(
      OUTPUT ${installed}
      COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
      DEPENDS ${PROJECT_SOURCE_DIR}/package-lock.json
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      COMMENT "Installing the npm packages"
      VERBATIM)
    add_custom_target(npm_packages DEPENDS ${installed})
  endif()
  set(${out} ${installed} PARENT_SCOPE)
endfunction()

# embed_renderer(<target> <renderer folder> <profile.json>)
function(embed_renderer target renderer_dir profile)
  set(listing ${PROJECT_SOURCE_DIR}/vite/renderer-files.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listing})
  file(READ ${listing} json)
  string(JSON count LENGTH "${json}" files)
  math(EXPR last "${count} - 1")
  set(outputs)
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" files ${i})
    list(APPEND outputs ${renderer_dir}/${file})
  endforeach()

  file(GLOB_RECURSE ui_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/ui/* ${PROJECT_SOURCE_DIR}/vite/*)
  list(FILTER ui_sources EXCLUDE REGEX "\\.test\\.tsx?$")
  _npm_packages(packages)
  cmake_path(GET profile FILENAME profile_name)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env STATION_PROFILE=${profile} RENDERER_OUT=${renderer_dir}
            ${NPX} vite build --logLevel warn
    DEPENDS ${ui_sources} ${packages} ${profile}
            ${PROJECT_SOURCE_DIR}/vite.config.ts ${PROJECT_SOURCE_DIR}/tailwind.config.js
            ${PROJECT_SOURCE_DIR}/postcss.config.js ${PROJECT_SOURCE_DIR}/content-policy.json
            ${PROJECT_SOURCE_DIR}/bridge-protocol.json
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Building the UI for ${profile_name}"
    VERBATIM)
  qt_add_resources(${target} renderer
    PREFIX /renderer
    BASE "${renderer_dir}"
    FILES ${outputs})
endfunction()
