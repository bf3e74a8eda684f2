#include "platform/web/frame_audio_guard.h"

#include "platform/web/app_origin.h"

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

constexpr const char* kPageGuard = R"js(
var pressed = function () {
  return Boolean(navigator.userActivation && navigator.userActivation.isActive);
};
var refused = function () {
  return Promise.reject(new DOMException('Sound needs a press in this frame.', 'NotAllowedError'));
};
var play = HTMLMediaElement.prototype.play;
HTMLMediaElement.prototype.play = function () {
  return pressed() ? play.apply(this, arguments) : refused();
};
['AudioContext', 'webkitAudioContext'].forEach(function (name) {
  var Original = window[name];
  if (typeof Original !== 'function') return;
  var resume = Original.prototype.resume;
  Original.prototype.resume = function () {
    return pressed() ? resume.apply(this, arguments) : refused();
  };
  var Held = function () {
    var context = Reflect.construct(Original, arguments, new.target || Held);
    if (!pressed()) context.suspend();
    return context;
  };
  Held.prototype = Original.prototype;
  Object.defineProperty(Held, 'name', { value: name });
  window[name] = Held;
});
)js";

// Our own document (the main frame, and frames of our own origin) is left alone.
std::string in_foreign_frames(const char* body) {
  return "(function () {\nif (window === window.top || location.origin === '" +
         std::string(kAppOrigin) + "') return;\n" + body + "})();\n";
}

}  // namespace

std::string make_frame_audio_guard() { return in_foreign_frames(kGuard); }

std::string make_frame_page_audio_guard() { return in_foreign_frames(kPageGuard); }

}  // namespace platform
