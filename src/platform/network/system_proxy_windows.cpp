#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "platform/network/system_proxy.h"

namespace platform {
namespace {

std::wstring wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring result(size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
  return result;
}

std::string narrow(std::wstring_view text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size, nullptr,
                      nullptr);
  return result;
}

// The system's strings of one reading of Internet Options, freed together.
struct InternetOptions : WINHTTP_CURRENT_USER_IE_PROXY_CONFIG {
  InternetOptions() : WINHTTP_CURRENT_USER_IE_PROXY_CONFIG{} {}
  ~InternetOptions() {
    for (LPWSTR text : {lpszAutoConfigUrl, lpszProxy, lpszProxyBypass}) {
      if (text != nullptr) GlobalFree(text);
    }
  }
  InternetOptions(const InternetOptions&) = delete;
  InternetOptions& operator=(const InternetOptions&) = delete;
};

constexpr std::wstring_view kApart = L"; \t\r\n";

// Calls `each` with every entry of a list apart by semicolons or blanks until it answers true.
template <typename Each>
bool any_entry(std::wstring_view list, Each each) {
  for (size_t start = list.find_first_not_of(kApart); start != std::wstring_view::npos;) {
    const size_t end = std::min(list.find_first_of(kApart, start), list.size());
    if (each(list.substr(start, end - start))) return true;
    start = list.find_first_not_of(kApart, end);
  }
  return false;
}

// "proxy:8080" for every scheme, or "http=proxy:80;https=proxy:443": the entry for `scheme`.
std::wstring proxy_of_list(std::wstring_view list, std::wstring_view scheme) {
  std::wstring found;
  any_entry(list, [&](std::wstring_view entry) {
    const size_t equals = entry.find(L'=');
    if (equals == std::wstring_view::npos) {
      if (found.empty()) found = entry;
      return false;
    }
    if (entry.substr(0, equals) != scheme) return false;
    found = entry.substr(equals + 1);
    return true;
  });
  return found;
}

// A bypass entry's wildcards: '*' stands for any run of characters, letters in any case.
bool wildcard_match(std::wstring_view pattern, std::wstring_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == L'*') {
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      if (wildcard_match(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && std::towlower(pattern.front()) == std::towlower(text.front()) &&
         wildcard_match(pattern.substr(1), text.substr(1));
}

// "<local>" names every host without a dot; other entries are host patterns.
bool bypassed(std::wstring_view list, std::wstring_view host) {
  return any_entry(list, [host](std::wstring_view entry) {
    if (entry == L"<local>") return host.find(L'.') == std::wstring_view::npos;
    if (const size_t scheme_end = entry.find(L"://"); scheme_end != std::wstring_view::npos) {
      entry.remove_prefix(scheme_end + 3);
    }
    return wildcard_match(entry, host);
  });
}

// What a proxy configuration script (named, or found on the network) gives for `url`.
std::optional<std::string> scripted_proxy(const InternetOptions& options, const std::wstring& url) {
  // One session for the program's life, so that WinHTTP keeps the script it fetched.
  static const HINTERNET session = WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (session == nullptr) return std::nullopt;
  WINHTTP_AUTOPROXY_OPTIONS automatic{};
  if (options.lpszAutoConfigUrl != nullptr) {
    automatic.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
    automatic.lpszAutoConfigUrl = options.lpszAutoConfigUrl;
  } else {
    automatic.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
    automatic.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
  }
  automatic.fAutoLogonIfChallenged = TRUE;
  WINHTTP_PROXY_INFO info{};
  std::optional<std::string> proxy;
  if (WinHttpGetProxyForUrl(session, url.c_str(), &automatic, &info)) {
    // A script may name several proxies to try in turn; the first is the one it prefers.
    std::wstring first;
    if (info.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY && info.lpszProxy != nullptr) {
      any_entry(info.lpszProxy, [&first](std::wstring_view entry) {
        first = entry;
        return true;
      });
    }
    proxy = narrow(first);
    if (info.lpszProxy != nullptr) GlobalFree(info.lpszProxy);
    if (info.lpszProxyBypass != nullptr) GlobalFree(info.lpszProxyBypass);
  }
  return proxy;
}

}  // namespace

std::optional<std::string> system_proxy_for(const std::string& url) {
  InternetOptions options;
  if (!WinHttpGetIEProxyConfigForCurrentUser(&options)) return std::nullopt;
  const std::wstring wide_url = wide(url);
  if (options.fAutoDetect || options.lpszAutoConfigUrl != nullptr) {
    // Without a script's answer, the fixed setting below applies, as in the system's own clients.
    if (auto proxy = scripted_proxy(options, wide_url)) return proxy;
  }
  if (options.lpszProxy == nullptr) return std::nullopt;

  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwSchemeLength = DWORD(-1);
  parts.dwHostNameLength = DWORD(-1);
  if (!WinHttpCrackUrl(wide_url.c_str(), 0, 0, &parts)) return std::nullopt;
  const std::wstring_view scheme(parts.lpszScheme, parts.dwSchemeLength);
  const std::wstring_view host(parts.lpszHostName, parts.dwHostNameLength);
  if (options.lpszProxyBypass != nullptr && bypassed(options.lpszProxyBypass, host)) return "";
  return narrow(proxy_of_list(options.lpszProxy, scheme));
}

}  // namespace platform
