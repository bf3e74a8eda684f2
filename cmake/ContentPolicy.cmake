# The content policy of content-policy.json with a station profile's hosts put in, written into a
# C++ header. The resolving is vite/content-policy.mjs's, the same that writes the document's meta
# element, so the two lines cannot drift apart. Re-run whenever the table or the profile changes.
find_program(NODE NAMES node REQUIRED)

function(_policy_cpp_literal out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# content_policy_header(<profile.json> <output header> <C++ namespace>): kContentPolicy, the line
# the host sends with every document, and kPictureSources, the picture directive's sources.
function(content_policy_header profile output namespace)
  set(resolver ${PROJECT_SOURCE_DIR}/vite/content-policy.mjs)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/content-policy.json "${profile}" ${resolver}
               ${PROJECT_SOURCE_DIR}/vite/print-content-policy.mjs)
  execute_process(
    COMMAND ${NODE} ${PROJECT_SOURCE_DIR}/vite/print-content-policy.mjs "${profile}"
    OUTPUT_VARIABLE json
    COMMAND_ERROR_IS_FATAL ANY)
  string(JSON served GET "${json}" served)
  _policy_cpp_literal(served "${served}")
  string(JSON source_count LENGTH "${json}" sources img-src)
  math(EXPR last_source "${source_count} - 1")
  set(sources "")
  foreach(s RANGE ${last_source})
    string(JSON source GET "${json}" sources img-src ${s})
    _policy_cpp_literal(source "${source}")
    list(APPEND sources "${source}")
  endforeach()
  list(JOIN sources ", " sources)
  cmake_path(GET profile FILENAME profile_name)
  file(CONFIGURE OUTPUT "${output}" CONTENT [=[
// Generated from content-policy.json and @profile_name@ by cmake/ContentPolicy.cmake; do not edit.
#pragma once

#include <array>
#include <string_view>

namespace @namespace@ {

// Sent with every document the host serves.
inline constexpr std::string_view kContentPolicy = @served@;

// The picture directive's sources: where the page may load pictures from.
inline constexpr std::array<std::string_view, @source_count@> kPictureSources{@sources@};

}  // namespace @namespace@
]=] @ONLY)
endfunction()
