# Turns the 32-pixel application icon into the raw RGBA default window icon, compiled into the
# host as a byte array by a small build tool.
function(default_window_icon_header png output)
  add_executable(icon_rgba_header ${PROJECT_SOURCE_DIR}/src/tools/icon_rgba_header.cpp)
  target_link_libraries(icon_rgba_header PRIVATE Qt6::Gui)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND icon_rgba_header "${png}" "${output}"
    DEPENDS icon_rgba_header "${png}"
    COMMENT "Generating the default window icon")
  add_custom_target(default_window_icon DEPENDS "${output}")
endfunction()
