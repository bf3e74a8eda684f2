/*
 * The save makes three hops between threads: a posted task on the event loop shows the dialog, a
 * task on the Files queue builds and writes the text, and another posted task settles the call.
 * The call is captured by value at each hop, but the app by reference, so the app has to outlive
 * them all. A cancelled dialog settles at once and starts no file work.
 */
#include "storage/save_log_csv.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/windowing/web_window.h"
#include "storage/kept_file.h"
#include "storage/listening_log.h"
#include "storage/listening_log_csv.h"

using platform::CommandResult;

namespace {

constexpr const char* kSuggestedName = "velmirana-listening-log.csv";
// Without it a spreadsheet on Windows reads the file in the system's code page, which garbles
// Sinhala titles; with it, as UTF-8.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The system's zone at each moment, so a summer entry carries its summer offset.
std::chrono::seconds local_utc_offset_at(std::int64_t moment_ms) {
  // A moment given without a zone becomes local time in Qt; at +05:30 the offset is 19800 seconds.
  return std::chrono::seconds{QDateTime::fromMSecsSinceEpoch(moment_ms).offsetFromUtc()};
}

QString suggested_path() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QString(kSuggestedName) : QDir(folder).filePath(kSuggestedName);
}

// The log is read here, after the dialog has closed, not when the command arrived.
CommandResult write_csv(const platform::App& app, const std::filesystem::path& file) {
  const auto* log = app.state<ListeningLog>();
  if (log == nullptr) return CommandResult::failure("state ListeningLog is not registered");
  const std::string text =
      std::string(kUtf8ByteOrderMark) + listening_log_csv(log->newest_first(), local_utc_offset_at);
  if (auto failure = save_kept_file(file, text)) return CommandResult::failure(*failure);
  return CommandResult::value("saved");
}

}  // namespace

void save_listening_log_csv(platform::App& app, const platform::Invocation& call) {
  app.tasks().post([&app, call] {
    const QString caller = call.caller ? call.caller->label() : QString();
    const QString chosen =
        QFileDialog::getSaveFileName(app.window(caller), QFileDialog::tr("Save as CSV"),
                                     suggested_path(), QFileDialog::tr("CSV (*.csv)"));
    if (chosen.isEmpty()) {
      call.settle(CommandResult::value("cancelled"));
      return;
    }
    // Going through UTF-16 keeps characters that a narrow string could lose to the system's code
    // page on Windows.
    const std::filesystem::path file(chosen.toStdU16String());
    app.tasks().spawn(platform::TaskQueue::Files, [&app, call, file] {
      CommandResult result = write_csv(app, file);
      app.tasks().post([call, result = std::move(result)] { call.settle(result); });
    });
  });
}
