# The host's services: the persistent key-value store and the remote JSON fetch, with their tests.
get_filename_component(services_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

add_library(host_services STATIC
  ${services_root}/src/clean_text.cpp
  ${services_root}/src/fetch.cpp
  ${services_root}/src/http_reason.cpp
  ${services_root}/src/proxy_env.cpp
  ${services_root}/src/persistent_store.cpp
  ${services_root}/src/host_storage.cpp
  ${services_root}/src/platform/utc_time.cpp
  ${services_root}/src/transfer.cpp)
if(WIN32)
  target_sources(host_services PRIVATE ${services_root}/src/platform/atomic_file_windows.cpp)
else()
  target_sources(host_services PRIVATE ${services_root}/src/platform/atomic_file_posix.cpp)
endif()
target_include_directories(host_services PUBLIC ${services_root}/src)
target_link_libraries(host_services PUBLIC nlohmann_json::nlohmann_json CURL::libcurl)
target_compile_options(host_services PRIVATE ${warnings})

add_executable(storage_tests
  ${services_root}/tests/host/clean_text_test.cpp
  ${services_root}/tests/host/http_reason_test.cpp
  ${services_root}/tests/host/portable_text_test.cpp
  ${services_root}/tests/host/storage_commands_test.cpp
  ${services_root}/tests/host/storage_format_test.cpp)
target_link_libraries(storage_tests PRIVATE host_services GTest::gtest_main)
gtest_discover_tests(storage_tests)

# The crash test kills its writer and the fetch tests serve HTTP with POSIX calls; on Windows the
# storage tests check the data folder instead.
if(WIN32)
  target_sources(storage_tests PRIVATE
    ${services_root}/tests/host/app_data_dir_windows_test.cpp
    ${services_root}/src/platform/app_data_dir_windows.cpp)
  target_link_libraries(storage_tests PRIVATE shell32 ole32)
else()
  add_executable(storage_crash_driver ${services_root}/tests/host/storage_crash_driver.cpp)
  target_link_libraries(storage_crash_driver PRIVATE host_services)
  # The fault tests make FIFOs and private mounts.
  target_sources(storage_tests PRIVATE
    ${services_root}/tests/host/storage_crash_test.cpp
    ${services_root}/tests/host/storage_faults_test.cpp)
  target_compile_definitions(storage_tests PRIVATE
    STORAGE_CRASH_DRIVER="$<TARGET_FILE:storage_crash_driver>")
  add_dependencies(storage_tests storage_crash_driver)

  add_executable(fetch_tests
    ${services_root}/tests/host/fetch_body_test.cpp
    ${services_root}/tests/host/fetch_request_test.cpp
    ${services_root}/tests/host/fetch_response_test.cpp
    ${services_root}/tests/host/fetch_test_fixture.cpp
    ${services_root}/tests/host/fetch_test_server.cpp)
  target_link_libraries(fetch_tests PRIVATE host_services GTest::gtest_main GTest::gmock)
  gtest_discover_tests(fetch_tests)

  # Cancelling holds for the rest of the process, so these tests run in one of their own.
  add_executable(fetch_cancel_tests ${services_root}/tests/host/fetch_cancel_test.cpp)
  target_link_libraries(fetch_cancel_tests PRIVATE host_services GTest::gtest_main)
  gtest_discover_tests(fetch_cancel_tests)
endif()
