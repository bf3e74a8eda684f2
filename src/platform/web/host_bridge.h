// The object "host" on a window's web channel (see docs/bridge.md).
#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {

class App;
class WebWindow;

// True for a number that JavaScript holds exactly as an integer (|n| <= 2^53 - 1).
bool is_safe_integer(const QJsonValue& value);

class HostBridge : public QObject {
  Q_OBJECT
  // The window's label ("main", "mini"): a document learns its role here, not from its address.
  Q_PROPERTY(QString role READ role CONSTANT)

 public:
  HostBridge(App& app, WebWindow& window, QObject* parent);

  QString role() const;

  // Starts one call; answered once through settled(), an id that is not a safe integer included.
  // Only our own document may call.
  Q_INVOKABLE void invoke(const QJsonValue& id, const QString& command, const QString& args_json);

  // Emits event() when the page is on our origin.
  void deliver(const QString& name, const QString& payload_json, const QString& sender);

  using QObject::event;

 signals:
  // The id goes back as a QVariant: the channel would send a QJsonValue argument as [].
  void settled(const QVariant& id, bool ok, const QString& payload);
  // `sender` is the label of the window whose command caused the event, empty for the host's own.
  void event(const QString& name, const QString& payload_json, const QString& sender);

 private:
  bool page_is_ours() const;

  App& app_;
  WebWindow& window_;
};

}  // namespace platform
