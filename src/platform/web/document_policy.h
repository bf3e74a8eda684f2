// The content-security policy of served documents. This engine cannot set response headers from
// a scheme handler, so the policy travels in a meta element that we put into the document.
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

namespace platform {

// "'sha256-<base64 of the SHA-256 of script>'", the CSP source that allows exactly that script.
std::string sha256_source(std::string_view script);

// The policy with `source` appended to its script-src directive. A policy without one is
// returned as it is: its scripts fall under default-src, which a lone digest would narrow.
std::string with_script_source(std::string_view policy, std::string_view source);

// The document with a Content-Security-Policy meta element right after its <head> tag (at its
// start when it has none); the document's own meta policy, if any, stays and is enforced too.
QByteArray insert_policy_meta(const QByteArray& html, std::string_view policy);

}  // namespace platform
