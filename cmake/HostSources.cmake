# The host's sources that need no Qt, listed once: the host's build puts them in the libraries of
# their folders (src/storage, src/net and src/platform), and the Windows check (tests/windows)
# builds the same files with MinGW-w64, where there is no Qt.
get_filename_component(host_source_dir ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

function(_host_sources variable)
  list(TRANSFORM ARGN PREPEND ${host_source_dir}/ OUTPUT_VARIABLE files)
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# host_storage: the stored values, the kept-file writer, the listening log and its CSV text.
_host_sources(storage_sources
  storage/host_storage.cpp
  storage/kept_file.cpp
  storage/listening_log.cpp
  storage/listening_log_csv.cpp
  storage/persistent_store.cpp)
# host_net: the proxy settings and HTTP's reasons...
_host_sources(net_sources net/http_reason.cpp net/proxy_env.cpp)
# ...and the remote JSON fetch and the stream taps' transfers, which need libcurl.
_host_sources(net_curl_sources
  net/address_rule.cpp
  net/fetch.cpp
  net/http_address.cpp
  net/http_request.cpp
  net/stream_tap.cpp
  net/transfer.cpp)

# The part of host_platform that needs no Qt, on every system...
_host_sources(platform_qt_free_sources
  platform/framework/command_args.cpp
  platform/framework/command_result.cpp
  platform/framework/fatal.cpp
  platform/framework/permissions.cpp
  platform/text/clean_text.cpp
  platform/text/limited_json.cpp
  platform/text/utc_time.cpp
  platform/text/whole_number.cpp)
# ...and each system's own: the atomic replacement of a file, the system's proxy setting, and
# Windows' facilities.
_host_sources(platform_qt_free_posix_sources
  platform/files/atomic_file_posix.cpp
  platform/network/system_proxy_posix.cpp)
_host_sources(platform_qt_free_windows_sources
  platform/desktop_integration/startup_approved_windows.cpp
  platform/files/app_data_dir_windows.cpp
  platform/files/atomic_file_windows.cpp
  platform/framework/fatal_notice_windows.cpp
  platform/network/system_proxy_windows.cpp
  platform/windowing/pointer_windows.cpp)
