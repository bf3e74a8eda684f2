/*
 * Carries calls from a window's page to the App, and answers and events back. invoke() checks the
 * id, then the origin, and passes the call to App::dispatch with a callback that emits settled();
 * both refusals go through that same callback. The origin is read from the page's current URL on
 * each call and each event, so a page that has navigated elsewhere is refused from then on.
 */
#include "platform/web/host_bridge.h"

#include <QPointer>
#include <QWebEnginePage>
#include <cmath>

#include "platform/framework/app.h"
#include "platform/text/clean_text.h"
#include "platform/web/app_origin.h"
#include "platform/windowing/web_window.h"

namespace platform {

bool is_safe_integer(const QJsonValue& value) {
  constexpr double kMaxSafeInteger = 9007199254740991.0;
  if (!value.isDouble()) return false;
  const double number = value.toDouble();
  // trunc lets 3.0 through and stops 3.5. The bound stops 2^53, because 2^53 + 1 would round to
  // the same double.
  return std::isfinite(number) && std::trunc(number) == number &&
         std::fabs(number) <= kMaxSafeInteger;
}

HostBridge::HostBridge(App& app, WebWindow& window, QObject* parent)
    : QObject(parent), app_(app), window_(window) {}

QString HostBridge::role() const { return window_.label(); }

bool HostBridge::page_is_ours() const { return is_app_origin(window_.page().url()); }

void HostBridge::invoke(const QJsonValue& id, const QString& command, const QString& args_json) {
  // The callback can outlive the bridge, so it holds a QPointer, which turns null when the bridge
  // is destroyed; the answer is then dropped.
  auto settle = [self = QPointer<HostBridge>(this),
                 id = id.toVariant()](const CommandResult& result) {
    if (self) emit self->settled(id, result.ok, QString::fromStdString(result.payload));
  };
  if (!is_safe_integer(id)) {
    settle(CommandResult::failure("invalid call id: expected a safe integer"));
    return;
  }
  if (!page_is_ours()) {
    settle(CommandResult::failure(operation_not_allowed(command.toStdString())));
    return;
  }
  // The arguments carry the station's texts: what cannot travel on is replaced here, where they
  // enter, rather than refusing the whole call.
  app_.dispatch(Invocation{command.toStdString(), parse_page_json(args_json.toStdString()),
                           &window_, std::move(settle)});
}

void HostBridge::deliver(const QString& name, const QString& payload_json, const QString& sender) {
  if (page_is_ours()) emit event(name, payload_json, sender);
}

}  // namespace platform
