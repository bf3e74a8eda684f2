#include "platform/frame_audio_guard.h"

#include "platform/app_origin.h"

namespace platform {

namespace {

// "play" does not bubble, so it is caught on its way down from the window, before the page's own
// listeners on the element. A press in the frame gives it transient activation for a few seconds.
constexpr const char* kGuard = R"js(
window.addEventListener('play', function (event) {
  var media = event.target;
  if (!(media instanceof HTMLMediaElement)) return;
  if (navigator.userActivation && navigator.userActivation.isActive) return;
  media.pause();
}, true);
)js";

}  // namespace

std::string make_frame_audio_guard() {
  // Our own document (the main frame, and frames of our own origin) is left alone.
  return "(function () {\nif (window === window.top || location.origin === '" +
         std::string(kAppOrigin) + "') return;\n" + kGuard + "})();\n";
}

}  // namespace platform
