# Turns the bridge protocol's table (bridge-protocol.json) into the host's header: the names of
# the windows, events, commands with their argument keys, framework operations, relayed commands,
# limits and snapshot members, so that the host writes none of them itself. The UI reads the same
# table.

# "radio-state", "fetch_json", "window.start_dragging", "isPlaying" -> kRadioState, kFetchJson,
# kWindowStartDragging, kIsPlaying.
function(_bridge_constant out name)
  string(REGEX REPLACE "[^A-Za-z0-9]+" ";" pieces "${name}")
  set(constant k)
  foreach(piece IN LISTS pieces)
    string(SUBSTRING "${piece}" 0 1 first)
    string(SUBSTRING "${piece}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND constant "${first}${rest}")
  endforeach()
  set(${out} ${constant} PARENT_SCOPE)
endfunction()

# The members of one section of the table, or of an object within it (its path after `json`), by
# name (CMake keeps no order of an object's members).
function(_bridge_members out json)
  string(JSON count LENGTH "${json}" ${ARGN})
  math(EXPR last "${count} - 1")
  set(members)
  foreach(i RANGE ${last})
    string(JSON member MEMBER "${json}" ${ARGN} ${i})
    list(APPEND members "${member}")
  endforeach()
  set(${out} "${members}" PARENT_SCOPE)
endfunction()

# One `inline constexpr std::string_view k<Name> = "<text>";` per member; the text is the member's
# name or, with VALUES, its value.
function(_bridge_names out json section)
  cmake_parse_arguments(PARSE_ARGV 3 arg "VALUES" "" "")
  _bridge_members(members "${json}" ${section})
  set(lines "")
  foreach(member IN LISTS members)
    _bridge_constant(constant "${member}")
    set(text "${member}")
    if(arg_VALUES)
      string(JSON text GET "${json}" ${section} "${member}")
    endif()
    string(APPEND lines "inline constexpr std::string_view ${constant} = \"${text}\";\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# One `inline constexpr std::size_t k<Name> = <number>;` per member of `limits`.
function(_bridge_limits out json)
  _bridge_members(members "${json}" limits)
  set(lines "")
  foreach(member IN LISTS members)
    _bridge_constant(constant "${member}")
    string(JSON value GET "${json}" limits "${member}")
    string(APPEND lines "inline constexpr std::size_t ${constant} = ${value};\n")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The snapshot's members, and those of its members that are objects: "timeShift" with "heardAt"
# -> kTimeShift = "timeShift" and kTimeShiftHeardAt = "heardAt".
function(_bridge_snapshot out json)
  _bridge_names(lines "${json}" snapshot)
  _bridge_members(members "${json}" snapshot)
  foreach(member IN LISTS members)
    string(JSON type TYPE "${json}" snapshot "${member}")
    if(NOT type STREQUAL "OBJECT")
      continue()
    endif()
    _bridge_members(inner "${json}" snapshot "${member}")
    foreach(name IN LISTS inner)
      _bridge_constant(constant "${member}.${name}")
      string(APPEND lines "inline constexpr std::string_view ${constant} = \"${name}\";\n")
    endforeach()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# One `Command k<Name>{"<name>", <keys>}` per member of a section of argument lists, and kAll.
function(_bridge_commands out json section)
  _bridge_members(members "${json}" ${section})
  set(lines "")
  set(all)
  foreach(member IN LISTS members)
    _bridge_constant(constant "${member}")
    string(JSON key_count LENGTH "${json}" ${section} "${member}")
    set(keys)
    if(key_count GREATER 0)
      math(EXPR last_key "${key_count} - 1")
      foreach(k RANGE ${last_key})
        string(JSON key GET "${json}" ${section} "${member}" ${k})
        list(APPEND keys "\"${key}\"")
      endforeach()
    endif()
    list(JOIN keys ", " keys)
    string(APPEND lines
      "inline constexpr std::array<std::string_view, ${key_count}> ${constant}Keys{${keys}};\n"
      "inline constexpr Command ${constant}{\"${member}\", ${constant}Keys};\n")
    list(APPEND all ${constant})
  endforeach()
  list(LENGTH all count)
  list(JOIN all ", " all)
  string(APPEND lines "inline constexpr std::array<Command, ${count}> kAll{${all}};\n")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# bridge_protocol_header(<bridge-protocol.json> <output header>)
function(bridge_protocol_header table output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(READ "${table}" json)
  cmake_path(GET table FILENAME table_name)
  _bridge_names(windows "${json}" windows)
  _bridge_names(events "${json}" events)
  _bridge_commands(commands "${json}" commands)
  _bridge_commands(operations "${json}" operations)
  _bridge_names(relay "${json}" relayCommands VALUES)
  _bridge_snapshot(snapshot "${json}")
  _bridge_limits(limits "${json}")
  file(CONFIGURE OUTPUT "${output}" CONTENT [=[
// Generated from @table_name@ by cmake/BridgeProtocol.cmake; do not edit.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace bridge {

struct Command {
  std::string_view name;
  std::span<const std::string_view> keys;  // its arguments, decoded in this order
};

// The windows' labels; a document learns its role from them.
namespace window {
@windows@}  // namespace window

// The events the host emits to every window.
namespace event {
@events@}  // namespace event

// The host's own commands.
namespace command {
@commands@}  // namespace command

// The framework operations the documents call.
namespace operation {
@operations@}  // namespace operation

// The texts of the relayed radio commands (kSetVolume is followed by a number from 0 to 1).
namespace relay {
@relay@}  // namespace relay

// The largest texts (UTF-16 code units, as the page counts them) and picture addresses (bytes) the
// page hands the host.
namespace limit {
@limits@}  // namespace limit

// The members of the main window's player snapshot, then those of its object members.
namespace snapshot {
@snapshot@}  // namespace snapshot

}  // namespace bridge
]=] @ONLY)
endfunction()
