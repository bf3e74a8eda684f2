/*
 * Turns each relay call into one emit_all under a fixed event name, with the caller's text wrapped
 * as a JSON string and the sender passed along.
 */
#include "relay.h"

#include "platform/command_result.h"

namespace {

void emit_text(const platform::App& app, const QString& event, const std::string& text,
               const QString& sender) {
  app.emit_all(event, QString::fromStdString(text_payload(text)), sender);
}

}  // namespace

// Text that is itself JSON gets quoted again: {"a":1} travels as "{\"a\":1}", so a receiver must
// parse it a second time.
std::string text_payload(const std::string& text) {
  return platform::to_json_text(nlohmann::json(text));
}

void relay_radio_state(const platform::App& app, const std::string& json, const QString& sender) {
  emit_text(app, QStringLiteral("radio-state"), json, sender);
}

void relay_freq_data(const platform::App& app, const std::string& json, const QString& sender) {
  emit_text(app, QStringLiteral("radio-freq-data"), json, sender);
}

void relay_radio_command(const platform::App& app, const std::string& cmd, const QString& sender) {
  emit_text(app, QStringLiteral("radio-execute"), cmd, sender);
}

void request_radio_state(const platform::App& app, const QString& sender) {
  // Bypasses emit_text, which would send the string "null" instead of a JSON null.
  app.emit_all(QStringLiteral("radio-request-state"), QStringLiteral("null"), sender);
}
