// The object "host" on a window's web channel (see docs/bridge.md).
#pragma once

#include <QObject>
#include <QString>

namespace platform {

class App;
class WebWindow;

class HostBridge : public QObject {
  Q_OBJECT

 public:
  HostBridge(App& app, WebWindow& window, QObject* parent);

  // Starts one call; answered once through settled(). Only our own document may call.
  Q_INVOKABLE void invoke(int id, const QString& command, const QString& args_json);

  // Emits event() when the page is on our origin.
  void deliver(const QString& name, const QString& payload_json);

  using QObject::event;

 signals:
  void settled(int id, bool ok, const QString& payload);
  void event(const QString& name, const QString& payload_json);

 private:
  bool page_is_ours() const;

  App& app_;
  WebWindow& window_;
};

}  // namespace platform
