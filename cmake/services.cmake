# The host's Qt-free services: the persistent key-value store, the listening log and the remote
# JSON fetch. Their tests are in tests/host.
include(${CMAKE_CURRENT_LIST_DIR}/HostSources.cmake)

add_library(host_services STATIC ${services_sources} ${services_fetch_sources})
if(WIN32)
  target_sources(host_services PRIVATE ${services_windows_sources})
  target_link_libraries(host_services PRIVATE winhttp)  # the system's proxy setting
else()
  target_sources(host_services PRIVATE ${services_posix_sources})
endif()
target_include_directories(host_services PUBLIC ${host_source_dir})
target_link_libraries(host_services PUBLIC nlohmann_json::nlohmann_json CURL::libcurl)
target_compile_options(host_services PRIVATE ${warnings})
