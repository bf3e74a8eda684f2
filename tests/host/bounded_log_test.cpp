// The bound on the program's log lines: an engine console message quoting a huge address reaches
// the error output cut short.
#include "platform/framework/bounded_log.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QtGlobal>

namespace {

// Holds only the latest message; each new one overwrites it.
QString logged;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { logged = message; }

TEST(BoundedLogTest, AHugeLineIsCutAndShortOnesPassWhole) {
  // capture has to be in place before bound_log_lines(), because the shortened lines are expected
  // to arrive in it. The handler found here goes back at the end, so other tests log as before.
  const QtMessageHandler before = qInstallMessageHandler(capture);
  platform::bound_log_lines();
  const QString address = QStringLiteral("data:image/png;base64,") + QString(6 << 20, u'A');
  qWarning().noquote() << "MediaImage src exceeds maximum URL length:" << address;
  // The 40 spare characters leave room for the mark of the cut and the count of what was left out.
  EXPECT_LE(logged.size(), platform::kMaxLogLineChars + 40);
  EXPECT_TRUE(logged.startsWith(QStringLiteral("MediaImage src exceeds maximum URL length: data:")))
      << logged.left(80).toStdString();
  EXPECT_TRUE(logged.endsWith(QStringLiteral(" more characters)")))
      << logged.right(40).toStdString();

  qWarning().noquote() << "a short line";
  EXPECT_EQ(logged, QStringLiteral("a short line"));
  qInstallMessageHandler(before);
}

TEST(BoundedLogTest, NeverCutsASurrogatePairInHalf) {
  // The clef takes two UTF-16 units, the first being the last one within the limit. A cut exactly
  // at the limit would keep half of it, so both units must go and the ellipsis follows the x's
  // directly.
  const QString line = QString(platform::kMaxLogLineChars - 1, u'x') + QString::fromUtf8("𝄞") +
                       QStringLiteral("tail");
  const QString bounded = platform::bounded_log_line(line);
  EXPECT_TRUE(bounded.startsWith(QString(platform::kMaxLogLineChars - 1, u'x') + u'…'));
}

}  // namespace
