/*
 * Checks how the desktop's media controls follow the kept part of a stream. Snapshots in JSON are
 * read into a MediaState, two states are compared to tell a seek from playing on, and seek
 * requests are turned into command texts for the page. The tests build their states and snapshots
 * from the same start time, so a place in the window can be written as a small number of seconds.
 * Snapshots count in milliseconds since the epoch, the desktop's positions in microseconds from
 * the oldest kept moment.
 */
#include "desktop/media_seeking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "case_name.h"
#include "desktop/media_session.h"

namespace {

using platform::MediaState;
using Status = MediaState::Status;

// Whole seconds of a December evening, in ms since the epoch, as the page publishes them.
constexpr std::int64_t kFrom = 1'797'540'000'000;

// A state in which seeking is possible, with the moment heard and the live edge given in seconds
// after the oldest kept moment. The values are not checked against each other, so a row must
// itself keep heard between zero and live.
MediaState kept(Status status, std::int64_t heard_s, std::int64_t live_s) {
  MediaState state;
  state.status = status;
  state.can_seek = true;
  state.kept = MediaState::Kept{kFrom, kFrom + heard_s * 1000, kFrom + live_s * 1000};
  return state;
}

// A snapshot playing from the kept window; the times are seconds after kFrom.
std::string time_shift_snapshot(const std::string& time_shift) {
  return R"({"isPlaying":true,"volume":1,"nowPlaying":null,"timeShift":)" + time_shift + "}";
}

// The same window as the page would publish it. Times outside the window are allowed, for the rows
// about clamping: heard at -2 with live at 90 is written as 92 seconds behind live.
std::string kept_json(std::int64_t heard_s, std::int64_t live_s) {
  return R"({"active":true,"behindLiveSeconds":)" + std::to_string(live_s - heard_s) +
         R"(,"heardAt":)" + std::to_string(kFrom + heard_s * 1000) + R"(,"keptFrom":)" +
         std::to_string(kFrom) + R"(,"liveAt":)" + std::to_string(kFrom + live_s * 1000) +
         R"(,"gaps":[],"joinedLiveAfter":null})";
}

struct TimeShiftCase {
  std::string name;
  std::string time_shift;  // the member's JSON; empty: the snapshot has none
  bool can_seek;
  // How far the moment heard is from the oldest kept one, not from the live edge: 1800 s heard of
  // 3600 s kept is 1,800,000,000.
  std::int64_t position_us;
  // None when nothing is kept yet, which is not the same as a length of zero.
  std::optional<std::int64_t> length_us;
};

void PrintTo(const TimeShiftCase& row, std::ostream* out) { *out << row.name; }

class TimeShiftStateTest : public testing::TestWithParam<TimeShiftCase> {};

// The state before is seekable at 10 s of 20 s. A reader that left its members alone when the
// snapshot has no usable window would show those numbers and fail.
TEST_P(TimeShiftStateTest, ReadsThePlaceInTheKeptWindow) {
  const TimeShiftCase& row = GetParam();
  const std::string json = row.time_shift.empty()
                               ? R"({"isPlaying":true,"volume":1,"nowPlaying":null})"
                               : time_shift_snapshot(row.time_shift);
  // Seekable before: every row must say for itself what it reads.
  const MediaState state = media_state_from_snapshot(json, kept(Status::Playing, 10, 20));
  EXPECT_EQ(state.can_seek, row.can_seek);
  EXPECT_EQ(state.position_us(), row.position_us);
  EXPECT_EQ(state.length_us(), row.length_us);
}

// Whether seeking is possible follows from "active" being the boolean true; the position and the
// length need the times as well. So a window just switched on can seek, at position 0 and without
// a length. A moment heard outside the window is moved to its nearer end: -2 s reads as 0, and 93
// s of 90 s reads as 90 s.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, TimeShiftStateTest,
    testing::Values(
        TimeShiftCase{"a snapshot without the member keeps nothing", "", false, 0, std::nullopt},
        TimeShiftCase{"switched off",
                      R"({"active":false,"behindLiveSeconds":0,"heardAt":null,)"
                      R"("keptFrom":null,"liveAt":null,"gaps":[]})",
                      false, 0, std::nullopt},
        TimeShiftCase{"times of an inactive window are not read",
                      R"({"active":false,"heardAt":1797540060000,"keptFrom":1797540000000,)"
                      R"("liveAt":1797540090000})",
                      false, 0, std::nullopt},
        TimeShiftCase{"active before anything is kept",
                      R"({"active":true,"behindLiveSeconds":0,"heardAt":null,"keptFrom":null,)"
                      R"("liveAt":1797540000000,"gaps":[],"joinedLiveAfter":null})",
                      true, 0, std::nullopt},
        TimeShiftCase{"an hour kept, half of it behind live", kept_json(1800, 3600), true,
                      1'800'000'000, 3'600'000'000},
        TimeShiftCase{"at the live edge", kept_json(90, 90), true, 90'000'000, 90'000'000},
        TimeShiftCase{"heard before the oldest kept second reads as its start", kept_json(-2, 90),
                      true, 0, 90'000'000},
        TimeShiftCase{"heard past the live edge reads as the edge", kept_json(93, 90), true,
                      90'000'000, 90'000'000},
        TimeShiftCase{"an active that is no boolean is not active",
                      R"({"active":"yes","heardAt":1797540060000,"keptFrom":1797540000000,)"
                      R"("liveAt":1797540090000})",
                      false, 0, std::nullopt}),
    CaseName());

struct JumpCase {
  std::string name;
  MediaState before;
  MediaState after;
  bool jumped;
};

void PrintTo(const JumpCase& row, std::ostream* out) { *out << row.name; }

class PositionJumpedTest : public testing::TestWithParam<JumpCase> {};

TEST_P(PositionJumpedTest, TellsAJumpFromPlayingOn) {
  EXPECT_EQ(position_jumped(GetParam().before, GetParam().after), GetParam().jumped);
}

// The live edge serves as the clock. While playing, the position should move as far as live did;
// while paused, it should stay. Up to two seconds off counts as rounding and three is a jump. From
// 60 to 46 while live goes from 90 to 91, 61 was due, so it is 15 s off. Standing still at 60
// while live gains 3 s is a jump too. Without a window on both sides there is nothing to compare.
INSTANTIATE_TEST_SUITE_P(
    Moves, PositionJumpedTest,
    testing::Values(
        JumpCase{"playing on a second", kept(Status::Playing, 60, 90),
                 kept(Status::Playing, 61, 91), false},
        JumpCase{"playing on through a quiet spell", kept(Status::Playing, 60, 90),
                 kept(Status::Playing, 70, 100), false},
        JumpCase{"rounding shows a second more than the clock", kept(Status::Playing, 60, 90),
                 kept(Status::Playing, 62, 91), false},
        JumpCase{"paused while live moves on", kept(Status::Paused, 60, 90),
                 kept(Status::Paused, 60, 100), false},
        JumpCase{"rounding moves a paused position by a second", kept(Status::Paused, 60, 90),
                 kept(Status::Paused, 61, 91), false},
        JumpCase{"two seconds off is still rounding", kept(Status::Paused, 60, 90),
                 kept(Status::Paused, 62, 91), false},
        JumpCase{"back 15 s while playing", kept(Status::Playing, 60, 90),
                 kept(Status::Playing, 46, 91), true},
        JumpCase{"forward 3 s while paused", kept(Status::Paused, 60, 90),
                 kept(Status::Paused, 63, 90), true},
        JumpCase{"playing that stood still for 3 s", kept(Status::Playing, 60, 90),
                 kept(Status::Playing, 60, 93), true},
        JumpCase{"paused, then Go Live", kept(Status::Paused, 60, 90),
                 kept(Status::Playing, 91, 91), true},
        JumpCase{"nothing kept before", MediaState{}, kept(Status::Playing, 60, 90), false},
        JumpCase{"nothing kept after", kept(Status::Playing, 60, 90), MediaState{}, false}),
    CaseName());

TEST(MediaSeeking, AJumpInASnapshotCountsASeek) {
  const MediaState before = kept(Status::Playing, 60, 90);
  // Live gains one second and so does the position, which is playing on, so the count must stay.
  const MediaState on = media_state_from_snapshot(time_shift_snapshot(kept_json(61, 91)), before);
  EXPECT_EQ(on.seek_number, before.seek_number);
  // Compared with the state just read and not with the first one: 62 was due and 46 came, 16 s
  // off. The count goes up by one for the jump, whatever its size.
  const MediaState back = media_state_from_snapshot(time_shift_snapshot(kept_json(46, 92)), on);
  EXPECT_EQ(back.seek_number, before.seek_number + 1);
}

struct CommandCase {
  std::string name;
  // Both commands have this signature, so one table serves them. The number is a distance for
  // seek_by_command and a position from the oldest kept moment for set_position_command.
  std::optional<std::string> (*command)(const MediaState&, std::int64_t);
  MediaState state;
  std::int64_t value_us;
  // None means that nothing is to be sent to the page.
  std::optional<std::string> expected;
};

void PrintTo(const CommandCase& row, std::ostream* out) { *out << row.name; }

class SeekCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(SeekCommandTest, RelaysOnlyWhatTheWindowCanDo) {
  EXPECT_EQ(GetParam().command(GetParam().state, GetParam().value_us), GetParam().expected);
}

// The state between switching the window on and its first kept moment. A relative seek can still
// be passed on from here, but a position has no start to be counted from.
MediaState active_with_nothing_kept() {
  MediaState state;
  state.can_seek = true;
  return state;
}

// A distance is written in seconds with a decimal part, so -15,000,000 becomes -15.0. A position
// becomes a moment since the epoch in whole milliseconds, the rest cut off: 30,000,999 is 30,000
// ms after the start. The limits are checked before that cut. 90,000,001 and -1 are refused
// although cutting would bring them to the edge and to the start.
INSTANTIATE_TEST_SUITE_P(
    Commands, SeekCommandTest,
    testing::Values(
        CommandCase{"back 15 s", seek_by_command, kept(Status::Playing, 60, 90), -15'000'000,
                    "seekBy:-15.0"},
        CommandCase{"forward a second and a half", seek_by_command, kept(Status::Paused, 60, 90),
                    1'500'000, "seekBy:1.5"},
        CommandCase{"by before anything is kept", seek_by_command, active_with_nothing_kept(),
                    -5'000'000, "seekBy:-5.0"},
        CommandCase{"by while not kept", seek_by_command, MediaState{}, -15'000'000, std::nullopt},
        CommandCase{"to 30 s after the oldest", set_position_command, kept(Status::Playing, 60, 90),
                    30'000'000, "seekTo:1797540030000"},
        CommandCase{"to the oldest", set_position_command, kept(Status::Playing, 60, 90), 0,
                    "seekTo:1797540000000"},
        CommandCase{"to the live edge", set_position_command, kept(Status::Playing, 60, 90),
                    90'000'000, "seekTo:1797540090000"},
        CommandCase{"to a part of a millisecond", set_position_command,
                    kept(Status::Playing, 60, 90), 30'000'999, "seekTo:1797540030000"},
        CommandCase{"to past the live edge", set_position_command, kept(Status::Playing, 60, 90),
                    90'000'001, std::nullopt},
        CommandCase{"to before the oldest", set_position_command, kept(Status::Playing, 60, 90), -1,
                    std::nullopt},
        CommandCase{"to before anything is kept", set_position_command, active_with_nothing_kept(),
                    0, std::nullopt},
        CommandCase{"to while not kept", set_position_command, MediaState{}, 0, std::nullopt}),
    CaseName());

}  // namespace
