# Turns the content-policy table (JSON) into the rows of the host's table, so the directives and
# their sources are written in one file that the UI build reads too. Re-run whenever it changes.

function(_policy_cpp_literal out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# content_policy_rows(<content-policy.json> <output file>): one `{"name", {"source", ...}},` line
# per directive, the host's sources only, to be included into an initializer list.
function(content_policy_rows table output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(READ "${table}" json)
  cmake_path(GET table FILENAME table_name)
  set(rows "// Generated from ${table_name} by cmake/ContentPolicy.cmake; do not edit.\n")
  string(JSON directive_count LENGTH "${json}" directives)
  math(EXPR last_directive "${directive_count} - 1")
  foreach(d RANGE ${last_directive})
    string(JSON name GET "${json}" directives ${d} name)
    string(JSON source_count LENGTH "${json}" directives ${d} sources)
    math(EXPR last_source "${source_count} - 1")
    set(sources "")
    foreach(s RANGE ${last_source})
      string(JSON source GET "${json}" directives ${d} sources ${s})
      _policy_cpp_literal(source "${source}")
      list(APPEND sources "${source}")
    endforeach()
    list(JOIN sources ", " sources)
    _policy_cpp_literal(name "${name}")
    string(APPEND rows "{${name}, {${sources}}},\n")
  endforeach()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${rows}" @ONLY)
endfunction()
