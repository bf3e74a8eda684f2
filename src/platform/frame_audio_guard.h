// The script the host puts into every frame of other origins inside our pages.
#pragma once

#include <QString>
#include <string>

namespace platform {

// The name it goes by among the profile's scripts.
inline const QString kFrameAudioGuardName = QStringLiteral("frame-audio-guard");

// Pauses a frame's media that starts without a press inside that frame. Playback needs no
// gesture profile-wide, for our own document's sake (resuming after its page process died, Play
// from the desktop); this takes that back from the station's pages. It runs in a world of its
// own, out of reach of the page's script.
std::string make_frame_audio_guard();

}  // namespace platform
