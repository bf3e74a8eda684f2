/*
 * Each relay function picks an event name and hands its text to emit_text, which wraps it as JSON
 * and emits it with the sender's label. The request for the state skips that step, as it carries
 * no text.
 */
#include "window_pair/relay.h"

#include "bridge_protocol.h"
#include "platform/framework/command_result.h"
#include "platform/text/qt_text.h"

namespace {

void emit_text(const platform::App& app, std::string_view event, const std::string& text,
               const QString& sender) {
  app.emit_all(platform::to_qstring(event), QString::fromStdString(text_payload(text)), sender);
}

}  // namespace

// The text is quoted, not parsed: even a text that is itself JSON, such as [1], arrives as the
// string "[1]".
std::string text_payload(const std::string& text) {
  return platform::to_json_text(nlohmann::json(text));
}

void relay_radio_state(const platform::App& app, const std::string& json, const QString& sender) {
  emit_text(app, bridge::event::kRadioState, json, sender);
}

void relay_freq_data(const platform::App& app, const std::string& json, const QString& sender) {
  emit_text(app, bridge::event::kRadioFreqData, json, sender);
}

void relay_radio_command(const platform::App& app, const std::string& cmd, const QString& sender) {
  emit_text(app, bridge::event::kRadioExecute, cmd, sender);
}

void request_radio_state(const platform::App& app, const QString& sender) {
  app.emit_all(platform::to_qstring(bridge::event::kRadioRequestState), QStringLiteral("null"),
               sender);
}
