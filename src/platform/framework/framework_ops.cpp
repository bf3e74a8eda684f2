/*
 * Answers the calls whose name contains a dot. run_framework_operation checks the permission list
 * first, then run_granted picks the facility by the name's prefix and passes the call to its
 * handler. An empty optional means not found and travels back up to become the failure text, so an
 * unregistered facility and an unknown name answer alike. Handlers return their result, and
 * settling is left to run_framework_operation.
 */
#include "platform/framework/framework_ops.h"

#include <array>
#include <functional>
#include <unordered_map>

#include "platform/desktop_integration/open_external.h"
#include "platform/desktop_integration/os_info.h"
#include "platform/framework/app.h"
#include "platform/framework/command_args.h"
#include "platform/framework/permissions.h"
#include "platform/windowing/web_window.h"
#include "platform/windowing/window_ops.h"

namespace platform {

namespace {

// Enabling and disabling answer JSON null on success, since they have no value to report.
std::optional<CommandResult> run_autostart_operation(std::string_view operation,
                                                     const Autostart& autostart) {
  if (operation == "autostart.is_enabled") return CommandResult::value(autostart.is_enabled());
  if (operation == "autostart.enable") {
    return autostart.enable() ? CommandResult::value(nullptr)
                              : CommandResult::failure("failed to enable start at login");
  }
  if (operation == "autostart.disable") {
    return autostart.disable() ? CommandResult::value(nullptr)
                               : CommandResult::failure("failed to disable start at login");
  }
  return std::nullopt;
}

std::optional<CommandResult> run_os_operation(std::string_view operation) {
  // Built once, on the first call. The lambdas put off each query until its operation is asked
  // for, and the keys view string literals, which outlive the table.
  static const std::unordered_map<std::string_view, std::function<nlohmann::json()>> table{
      {"os.platform", [] { return nlohmann::json(os_platform()); }},
      {"os.arch", [] { return nlohmann::json(os_arch()); }},
      {"os.family", [] { return nlohmann::json(os_family()); }},
      {"os.os_type", [] { return nlohmann::json(os_type()); }},
      {"os.version", [] { return nlohmann::json(os_version()); }},
      {"os.exe_extension", [] { return nlohmann::json(os_exe_extension()); }},
      {"os.locale",
       [] {
         const std::optional<std::string> locale = os_locale();
         // An unknown locale is a successful null result, not a failure.
         return locale ? nlohmann::json(*locale) : nlohmann::json(nullptr);
       }},
  };
  const auto found = table.find(operation);
  if (found == table.end()) return std::nullopt;
  return CommandResult::value(found->second());
}

CommandResult open_url(const Invocation& call) {
  constexpr std::array<std::string_view, 1> kKeys{"url"};
  const DecodedArgs args = decode_string_args(call.command, call.args, kKeys);
  if (args.failure) return CommandResult::failure(*args.failure);
  const std::string& url = args.values[0];
  // Must come before open_external, because the address is whatever the page passed.
  if (!is_openable_url(url)) return CommandResult::failure("not allowed to open " + url);
  return open_external(url) ? CommandResult::value(nullptr)
                            : CommandResult::failure("failed to open " + url);
}

std::optional<CommandResult> run_granted(App& app, const Invocation& call) {
  const std::string_view operation = call.command;
  const Facilities& facilities = app.facilities();
  if (operation.starts_with("window.")) {
    // The window may have been deleted since the call was made, so the pointer is tested before it
    // is dereferenced.
    if (!call.caller) return CommandResult::failure("the calling window is gone");
    return run_window_operation(operation, *call.caller);
  }
  if (operation.starts_with("autostart.") && facilities.autostart) {
    return run_autostart_operation(operation, *facilities.autostart);
  }
  if (operation.starts_with("os.") && facilities.os_info) return run_os_operation(operation);
  if (operation == "opener.open" && facilities.open_external) return open_url(call);
  return std::nullopt;
}

}  // namespace

bool is_framework_operation(std::string_view command) {
  // For example, "window.show" belongs here and "show" does not.
  return command.find('.') != std::string_view::npos;
}

void run_framework_operation(App& app, Invocation& call) {
  // Checked before the name is looked up, so an ungranted name is refused whether or not it
  // exists: "window.destroy" answers "window.destroy not allowed", and only granted names can
  // answer "not found".
  if (!is_granted(call.command)) {
    call.settle(CommandResult::failure(operation_not_allowed(call.command)));
    return;
  }
  call.settle(
      run_granted(app, call).value_or(CommandResult::failure(command_not_found(call.command))));
}

}  // namespace platform
