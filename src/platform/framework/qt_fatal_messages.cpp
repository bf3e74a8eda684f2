#include "platform/framework/qt_fatal_messages.h"

#include <QString>
#include <QtGlobal>

#include "platform/framework/fatal_notice.h"

namespace platform {

namespace {

// Qt's handler before ours (its default one when none was installed): it writes the message and,
// for a fatal one, Qt ends the program after it.
QtMessageHandler qt_handler = nullptr;

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) show_fatal_notice(message.toStdString());
  if (qt_handler != nullptr) qt_handler(type, context, message);
}

}  // namespace

void show_qt_fatal_messages() {
  QtMessageHandler before = qInstallMessageHandler(on_qt_message);
  if (before != on_qt_message) qt_handler = before;
}

}  // namespace platform
