/*
 * Prepares a content policy and writes it into HTML. One part makes a digest source for a script
 * and adds it to the policy text; the other escapes the finished policy and places it in the
 * document as a meta element.
 */
#include "platform/web/document_policy.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cctype>

namespace platform {

std::string sha256_source(std::string_view script) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(script.data(), qsizetype(script.size())), QCryptographicHash::Sha256);
  return "'sha256-" + digest.toBase64().toStdString() + "'";
}

std::string with_script_source(std::string_view policy, std::string_view source) {
  constexpr std::string_view kDirective = "script-src";
  std::string result(policy);
  for (std::size_t start = 0; start < result.size();) {
    std::size_t end = result.find(';', start);
    if (end == std::string::npos) end = result.size();
    // A part with nothing but blanks up to the end of the text finds no name, so the position is
    // capped at the end.
    const std::size_t name = std::min(result.find_first_not_of(' ', start), end);
    const std::string_view directive(result.data() + name, end - name);
    // The name must end here or be followed by a blank, so "script-src-elem" does not match.
    if (directive.starts_with(kDirective) &&
        (directive.size() == kDirective.size() || directive[kDirective.size()] == ' ')) {
      // Inserting at the end turns "script-src 'self'; img-src *" into "script-src 'self' X;
      // img-src *" for a source X. It may move the text that directive points into, so the
      // function returns at once.
      result.insert(end, ' ' + std::string(source));
      return result;
    }
    start = end + 1;
  }
  return result;
}

namespace {

QByteArray attribute_text(std::string_view value) {
  QByteArray text(value.data(), qsizetype(value.size()));
  // The ampersand goes first, or those of the later replacements would be escaped again.
  return text.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;");
}

// Where the content of the document's <head> element starts, or -1.
qsizetype head_content_start(const QByteArray& html) {
  // Lowercasing keeps the length, so positions found here also hold in the original.
  const QByteArray lower = html.toLower();
  for (qsizetype at = lower.indexOf("<head"); at >= 0; at = lower.indexOf("<head", at + 1)) {
    const qsizetype after = at + 5;
    // Rules out longer names such as "<header".
    if (after < lower.size() && (lower[after] == '>' || std::isspace(uchar(lower[after])))) {
      const qsizetype close = lower.indexOf('>', after);
      return close < 0 ? -1 : close + 1;
    }
  }
  return -1;
}

}  // namespace

QByteArray insert_policy_meta(const QByteArray& html, std::string_view policy) {
  const QByteArray meta =
      R"(<meta http-equiv="Content-Security-Policy" content=")" + attribute_text(policy) + R"(">)";
  const qsizetype at = head_content_start(html);
  QByteArray result = html;
  return result.insert(at < 0 ? 0 : at, meta);
}

}  // namespace platform
