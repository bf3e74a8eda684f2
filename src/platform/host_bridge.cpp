/*
 * Passes a page's calls to the app's dispatcher and returns results and events as signals,
 * checking the page's current origin for each call and event.
 */
#include "platform/host_bridge.h"

#include <QPointer>
#include <QWebEnginePage>

#include "platform/app.h"
#include "platform/app_origin.h"
#include "platform/web_window.h"

namespace platform {

HostBridge::HostBridge(App& app, WebWindow& window, QObject* parent)
    : QObject(parent), app_(app), window_(window) {}

bool HostBridge::page_is_ours() const { return is_app_origin(window_.page().url()); }

void HostBridge::invoke(int id, const QString& command, const QString& args_json) {
  // If this bridge is destroyed before the result comes, the guarded pointer is null and the
  // result is dropped.
  auto settle = [self = QPointer<HostBridge>(this), id](const CommandResult& result) {
    if (self) emit self->settled(id, result.ok, QString::fromStdString(result.payload));
  };
  if (!page_is_ours()) {
    settle(CommandResult::failure(operation_not_allowed(command.toStdString())));
    return;
  }
  // Malformed JSON does not throw here; it reaches dispatch as a discarded value.
  app_.dispatch(Invocation{command.toStdString(),
                           nlohmann::json::parse(args_json.toStdString(), nullptr, false), &window_,
                           std::move(settle)});
}

void HostBridge::deliver(const QString& name, const QString& payload_json) {
  // An event for a foreign page is dropped, not queued.
  if (page_is_ours()) emit event(name, payload_json);
}

}  // namespace platform
