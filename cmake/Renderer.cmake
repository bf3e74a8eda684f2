# Embeds the built UI (every file under RENDERER_DIR) into a target as compressed Qt resources
# under ":/renderer". The file list is re-globbed at build time, so a rebuilt UI is re-embedded.
function(embed_renderer target renderer_dir)
  file(GLOB_RECURSE renderer_files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${renderer_dir}/*")
  if(NOT renderer_files)
    message(FATAL_ERROR "No built UI in ${renderer_dir}: build it first (RENDERER_DIR)")
  endif()
  qt_add_resources(${target} renderer
    PREFIX /renderer
    BASE "${renderer_dir}"
    FILES ${renderer_files})
endfunction()
