# The host's sources that need no Qt, listed once: the host's build makes its libraries of them
# (host_services in cmake/services.cmake, host_platform in src/platform/CMakeLists.txt), and the
# Windows check (tests/windows) builds the same files with MinGW-w64, where there is no Qt.
get_filename_component(host_source_dir ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

function(_host_sources variable)
  list(TRANSFORM ARGN PREPEND ${host_source_dir}/ OUTPUT_VARIABLE files)
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# host_services: the stored values and the listening log, the limited JSON parse, whole numbers and HTTP's reasons...
_host_sources(services_sources
  limited_json.cpp
  host_storage.cpp
  kept_file.cpp
  listening_log.cpp
  listening_log_csv.cpp
  http_reason.cpp
  persistent_store.cpp
  whole_number.cpp
  platform/utc_time.cpp)
# ...the HTTP requests (the remote JSON fetch, the stream taps' transfers, their address rule and proxy
# settings), which need libcurl...
_host_sources(services_fetch_sources
  address_rule.cpp
  fetch.cpp
  http_address.cpp
  http_request.cpp
  proxy_env.cpp
  stream_tap.cpp
  transfer.cpp)
# ...and each system's atomic replacement of a file and proxy setting.
_host_sources(services_posix_sources platform/atomic_file_posix.cpp platform/system_proxy_posix.cpp)
_host_sources(services_windows_sources
  platform/atomic_file_windows.cpp
  platform/system_proxy_windows.cpp)

# The part of host_platform that needs no Qt, on every system and on Windows.
_host_sources(platform_qt_free_sources
  platform/clean_text.cpp
  platform/command_args.cpp
  platform/command_result.cpp
  platform/fatal.cpp
  platform/permissions.cpp)
_host_sources(platform_qt_free_windows_sources
  platform/app_data_dir_windows.cpp
  platform/fatal_notice_windows.cpp
  platform/pointer_windows.cpp
  platform/startup_approved_windows.cpp)
