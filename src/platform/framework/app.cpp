/*
 * Keeps the windows by label, the web profile they share and the routing of their commands. The
 * first window causes the profile to be made, and later ones reuse it. A window's closed signal
 * takes its entry out of the map, while events go out to every window still there.
 */
#include "platform/framework/app.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

#include "platform/framework/framework_ops.h"
#include "platform/web/host_bridge.h"
#include "platform/web/web_profile.h"
#include "platform/windowing/web_window.h"

namespace platform {

App::App(Context context, std::filesystem::path data_dir, Facilities facilities,
         CommandHandler commands)
    : context_(std::move(context)),
      data_dir_(std::move(data_dir)),
      facilities_(std::move(facilities)),
      commands_(std::move(commands)) {}

App::~App() {
  // Pages must go before the profile they belong to.
  for (auto& [label, window] : windows_) delete window.data();
}

WebWindow* App::window(const QString& label) const {
  const auto found = windows_.find(label);
  // An unknown label and an entry whose pointer is null give the same answer.
  return found == windows_.end() ? nullptr : found->second.data();
}

std::optional<std::string> App::create_window(const WindowSettings& settings) {
  if (window(settings.label) != nullptr) {
    return "a window with label `" + settings.label.toStdString() + "` already exists";
  }
  if (!profile_) profile_ = make_web_profile(context_, data_dir_);
  auto* window = new WebWindow(*this, settings, *profile_);
  // An entry with a null pointer passes the check above, and a plain insert would leave it in
  // place instead of storing the new window.
  windows_.insert_or_assign(settings.label, window);
  QObject::connect(window, &WebWindow::closed, window,
                   [this](const QString& label) { windows_.erase(label); });
  window->show();
  if (settings.focused) window->focus();
  return std::nullopt;
}

void App::emit_all(const QString& event, const QString& payload_json, const QString& sender) const {
  for (const auto& [label, window] : windows_) {
    if (window) window->bridge().deliver(event, payload_json, sender);
  }
}

void App::dispatch(Invocation call) {
  // Framework operations come first, so the application's handler cannot take over their names. A
  // missing handler, or one that returns false, settles the call as an unknown command.
  if (is_framework_operation(call.command)) {
    run_framework_operation(*this, call);
  } else if (!commands_ || !commands_(*this, call)) {
    call.settle(CommandResult::failure(command_not_found(call.command)));
  }
}

// Only asks the event loop to end; control returns to the caller.
void App::exit(int code) { QCoreApplication::exit(code); }

void App::run_shutdown_hooks() {
  std::vector<std::function<void()>> hooks;
  // Emptying the member first means a second call does not repeat the hooks, and a hook that adds
  // another does not disturb the loop; the added one waits for the next call.
  hooks.swap(shutdown_hooks_);
  for (const auto& hook : hooks) hook();
}

}  // namespace platform
