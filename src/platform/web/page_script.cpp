#include "platform/web/page_script.h"

#include <QFile>
#include <stdexcept>

#include "platform/web/app_origin.h"

namespace platform {

namespace {

std::string web_channel_client() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("qwebchannel.js is missing");
  return file.readAll().toStdString();
}

// Links that open outside: an <a target="_blank"> to one of these is handed to the system
// instead of navigating. Calls made here use negative ids, which the document never uses.
constexpr const char* kBootstrap = R"js(
var hostObject = new Promise(function (resolve) {
  new QWebChannel(qt.webChannelTransport, function (channel) { resolve(channel.objects.host); });
});
window.__host = hostObject;
var outsideLink = /^(https?:\/\/|mailto:|tel:)/;
document.addEventListener('click', function (event) {
  if (event.defaultPrevented || !(event.target instanceof Element)) return;
  var link = event.target.closest('a');
  if (!link || link.target !== '_blank' || !outsideLink.test(link.href)) return;
  event.preventDefault();
  hostObject.then(function (host) {
    host.invoke(-1, 'opener.open', JSON.stringify({ url: link.href }));
  });
});
)js";

}  // namespace

std::string make_page_script() {
  // Everything runs in a function of its own so the page gets no globals but window.__host, and
  // nothing at all off our origin.
  // A page that carries the script itself besides the profile's (after its process died) runs
  // it once.
  return "(function () {\nif (location.origin !== '" + std::string(kAppOrigin) +
         "' || window.__host) return;\n" + web_channel_client() + kBootstrap + "})();\n";
}

}  // namespace platform
