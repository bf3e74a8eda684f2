#include "storage/save_log_csv.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>

#include "storage/kept_file.h"
#include "storage/listening_log.h"
#include "storage/listening_log_csv.h"

using platform::CommandResult;

namespace {

constexpr const char* kSuggestedName = "velmirana-listening-log.csv";

// The system's zone at each moment, so a summer entry carries its summer offset.
std::chrono::seconds local_utc_offset_at(std::int64_t moment_ms) {
  return std::chrono::seconds{QDateTime::fromMSecsSinceEpoch(moment_ms).offsetFromUtc()};
}

QString suggested_path() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QString(kSuggestedName) : QDir(folder).filePath(kSuggestedName);
}

}  // namespace

CommandResult save_listening_log_csv(platform::App& app, QWidget* parent) {
  auto* log = app.state<ListeningLog>();
  if (log == nullptr) return CommandResult::failure("state ListeningLog is not registered");
  const QString chosen = QFileDialog::getSaveFileName(
      parent, QFileDialog::tr("Save as CSV"), suggested_path(), QFileDialog::tr("CSV (*.csv)"));
  if (chosen.isEmpty()) return CommandResult::value("cancelled");
  const std::string text = listening_log_csv(log->newest_first(), local_utc_offset_at);
  const std::filesystem::path file(chosen.toStdU16String());
  if (auto failure = save_kept_file(file, text)) return CommandResult::failure(*failure);
  return CommandResult::value("saved");
}
