// The scripts the host puts into every frame of other origins inside our pages.
#pragma once

#include <QString>
#include <string>

namespace platform {

// The names they go by among the profile's scripts.
inline const QString kFrameAudioGuardName = QStringLiteral("frame-audio-guard");
inline const QString kFramePageAudioGuardName = QStringLiteral("frame-page-audio-guard");

// Playback needs no gesture profile-wide, for our own document's sake (resuming after its page
// process died, Play from the desktop); these take that back from the station's pages: sound
// starts only with a press inside the frame.
//
// Pauses the frame's media elements in its document that start without a press. It runs in a
// world of its own, out of reach of the page's script.
std::string make_frame_audio_guard();

// Refuses play() of media elements (those in no document included) and holds new or resumed
// Web Audio contexts without a press. It runs in the page's own world, before the page's
// script, which that makes a guard against pages that do not set out to get round it.
std::string make_frame_page_audio_guard();

}  // namespace platform
