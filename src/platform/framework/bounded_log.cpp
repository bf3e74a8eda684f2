/*
 * Sits between Qt and the previously installed message handler, passing each message on through
 * bounded_log_line.
 */
#include "platform/framework/bounded_log.h"

#include <QtGlobal>

namespace platform {

namespace {

QtMessageHandler next_handler = nullptr;

void log_bounded(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  next_handler(type, context, bounded_log_line(message));
}

}  // namespace

QString bounded_log_line(const QString& message) {
  if (message.size() <= kMaxLogLineChars) return message;
  qsizetype kept = kMaxLogLineChars;
  // If index 1999 holds a high surrogate, 1999 characters are kept, so the pair is dropped whole.
  if (message.at(kept - 1).isHighSurrogate()) --kept;
  return message.left(kept) + QStringLiteral("… (%1 more characters)").arg(message.size() - kept);
}

// A second call would make log_bounded its own successor and recurse without end.
void bound_log_lines() { next_handler = qInstallMessageHandler(log_bounded); }

}  // namespace platform
