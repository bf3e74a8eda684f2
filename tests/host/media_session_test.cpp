/*
 * Checks what the desktop is shown for each snapshot the page publishes, and the command that sets
 * the volume. A snapshot is read together with the state before it, since the track number counts
 * on from there and unreadable text must leave that state standing. The rows therefore give a
 * previous state, the JSON and the whole state expected, mostly written as a small change to one
 * sample song.
 */
#include "desktop/media_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace platform {

// Placed in the namespace of MediaState because gtest finds it by the type of its argument; in the
// unnamed namespace below it would not be found. It lets a failed comparison of two whole states
// show which member differs.
void PrintTo(const MediaState& state, std::ostream* out) {
  *out << "{status " << int(state.status) << ", \"" << state.title.toStdString() << "\" by \""
       << state.artist.toStdString() << "\", art \"" << state.art_url.toStdString() << "\", volume "
       << state.volume << ", track " << state.track_number << ", can seek " << state.can_seek;
  // The window is optional, and reading its times without this check would be undefined when
  // nothing is kept.
  if (state.kept) {
    *out << ", kept " << state.kept->from_ms << ".." << state.kept->heard_ms << ".."
         << state.kept->live_ms;
  }
  *out << ", seek " << state.seek_number << "}";
}

}  // namespace platform

namespace {

using platform::MediaState;
using Status = MediaState::Status;

// The song that most rows start from. Its texts and volume are repeated by hand in the JSON of the
// rows, so a change here has to be made there too. The track number is not zero, which shows
// whether a row keeps it, raises it or starts over.
MediaState playing_song() {
  MediaState state;
  state.status = Status::Playing;
  state.title = "Metta Sutta";
  state.artist = "Ven. Ananda";
  state.art_url = "https://art.example/1.jpg";
  state.volume = 0.7;
  state.track_number = 4;
  return state;
}

// Takes the state by value, so each row changes a copy and the rows cannot affect one another.
MediaState changed(MediaState state, const std::function<void(MediaState&)>& change) {
  change(state);
  return state;
}

// Differs from the sample song in nothing but the playing state, with loading and buffering both
// false; either of them being true could make it something other than a pause.
const std::string kSameSongPaused =
    R"({"isPlaying":false,"isLoading":false,"isBuffering":false,"volume":0.7,"isMuted":false,)"
    R"("nowPlaying":{"title":"Metta Sutta","artist":"Ven. Ananda",)"
    R"("artUrl":"https://art.example/1.jpg"}})";

struct SnapshotCase {
  std::string name;
  // What the desktop showed before, from which the track number and, for unreadable text,
  // everything else is carried on.
  MediaState previous;
  std::string json;
  MediaState expected;
};

void PrintTo(const SnapshotCase& row, std::ostream* out) { *out << row.name; }

class MediaStateFromSnapshotTest : public testing::TestWithParam<SnapshotCase> {};

TEST_P(MediaStateFromSnapshotTest, ReadsWhatTheDesktopShows) {
  // Whole states are compared, so a row also fails when a member it does not mention has changed.
  EXPECT_EQ(media_state_from_snapshot(GetParam().json, GetParam().previous), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, MediaStateFromSnapshotTest,
    testing::Values(
        SnapshotCase{"first_song_before_any_play", MediaState{},
                     R"({"isPlaying":false,"volume":0.5,"nowPlaying":{"title":"A","artist":"B"}})",
                     changed(MediaState{},
                             [](MediaState& s) {
                               s.title = "A";
                               s.artist = "B";
                               s.volume = 0.5;
                               // The count starts at zero, so the first song is track 1. The
                               // status stays at its default, because a stream that has not played
                               // yet is not paused.
                               s.track_number = 1;
                             })},
        SnapshotCase{"pause_keeps_the_song", playing_song(), kSameSongPaused,
                     changed(playing_song(), [](MediaState& s) { s.status = Status::Paused; })},
        SnapshotCase{"loading_counts_as_playing",
                     changed(playing_song(), [](MediaState& s) { s.status = Status::Paused; }),
                     R"({"isPlaying":false,"isLoading":true,"volume":0.7,"nowPlaying":)"
                     R"({"title":"Metta Sutta","artist":"Ven. Ananda",)"
                     R"("artUrl":"https://art.example/1.jpg"}})",
                     playing_song()},
        SnapshotCase{"new_song_is_a_new_track", playing_song(),
                     R"({"isPlaying":true,"volume":0.7,"nowPlaying":)"
                     R"({"title":"Dhammapada 1","artist":"Ven. Ananda","artUrl":""}})",
                     changed(playing_song(),
                             [](MediaState& s) {
                               s.title = "Dhammapada 1";
                               s.art_url = "";
                               // One more than the sample's 4, because the title differs. The
                               // picture does not count: in the row where only the cover is left
                               // out, the number stays at 4.
                               s.track_number = 5;
                             })},
        SnapshotCase{"muted_reads_as_volume_zero", playing_song(),
                     R"({"isPlaying":true,"volume":0.7,"isMuted":true,"nowPlaying":)"
                     R"({"title":"Metta Sutta","artist":"Ven. Ananda",)"
                     R"("artUrl":"https://art.example/1.jpg"}})",
                     changed(playing_song(), [](MediaState& s) { s.volume = 0.0; })},
        SnapshotCase{"members_appended_later_are_allowed", playing_song(),
                     R"({"isPlaying":true,"volume":0.7,"nowPlaying":{"title":"Metta Sutta",)"
                     R"("artist":"Ven. Ananda","artUrl":"https://art.example/1.jpg"},)"
                     R"("reconnecting":true,"somethingNew":[1,2]})",
                     playing_song()},
        SnapshotCase{"no_song_clears_the_metadata", playing_song(),
                     R"({"isPlaying":true,"volume":0.7,"nowPlaying":null})",
                     changed(MediaState{},
                             [](MediaState& s) {
                               s.status = Status::Playing;
                               s.volume = 0.7;
                               // Having no song after a song is a change as well, so the count
                               // goes on to 5 although the title, artist and picture are cleared.
                               // Starting over at zero would let a later song get a number already
                               // used.
                               s.track_number = 5;
                             })},
        // JSON.stringify writes a lone surrogate as an escape that strict parsers refuse: the
        // pause must still be read, or a second Pause from the desktop would start the stream.
        SnapshotCase{"a_lone_surrogate_still_pauses", playing_song(),
                     R"({"isPlaying":false,"volume":0.7,"nowPlaying":)"
                     R"({"title":"Metta \ud83d","artist":"\uffff","artUrl":""}})",
                     changed(playing_song(),
                             [](MediaState& s) {
                               s.status = Status::Paused;
                               // The half of a pair that JSON.stringify left alone becomes the
                               // replacement character, and the readable part of the title stays.
                               s.title = QStringLiteral("Metta \uFFFD");
                               // U+FFFF is replaced too, although its escape is well formed: it is
                               // a noncharacter, not a lone surrogate.
                               s.artist = QStringLiteral("\uFFFD");
                               s.art_url = "";
                               // The repaired title is compared with the title before, and as it
                               // differs this counts as a new track, from 4 to 5.
                               s.track_number = 5;
                             })},
        // The desktop fetches the cover itself: only where the page may load pictures from.
        SnapshotCase{"a_cover_the_page_may_not_load_is_left_out", playing_song(),
                     R"({"isPlaying":true,"volume":0.7,"nowPlaying":{"title":"Metta Sutta",)"
                     R"("artist":"Ven. Ananda","artUrl":"http://192.168.1.1/cover.jpg"}})",
                     changed(playing_song(), [](MediaState& s) { s.art_url = ""; })},
        SnapshotCase{"unreadable_text_changes_nothing", playing_song(), "{not json",
                     playing_song()},
        SnapshotCase{"a_list_changes_nothing", playing_song(), "[1,2,3]", playing_song()}),
    [](const testing::TestParamInfo<SnapshotCase>& info) { return info.param.name; });

struct VolumeCase {
  // As the desktop asks for it, which may be outside 0 to 1.
  double volume;
  std::string command;
};

class SetVolumeCommandTest : public testing::TestWithParam<VolumeCase> {};

TEST_P(SetVolumeCommandTest, KeepsTheVolumeInRange) {
  EXPECT_EQ(set_volume_command(GetParam().volume), GetParam().command);
}

// Values beyond the range go to its nearer end and are not refused: 1.5 gives 1.0 and -0.2 gives
// 0.0. A whole number keeps one decimal in the text, while 0.25 is written in full.
INSTANTIATE_TEST_SUITE_P(Volumes, SetVolumeCommandTest,
                         testing::Values(VolumeCase{0.25, "setVolume:0.25"},
                                         VolumeCase{1.5, "setVolume:1.0"},
                                         VolumeCase{-0.2, "setVolume:0.0"}));

}  // namespace
