/*
 * Checks how nextTransportSnapshot turns a JACK state and position, with the snapshot before, into
 * the next snapshot. The table's rows run through one parameterised test, and a last test takes up
 * rounding. A usable position gives a place in beats from the start of the song; an unusable one
 * gives no transport, no playing and no tempo, but keeps the earlier place.
 */
#include "standalone/TransportSnapshot.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct SnapshotCase
{
    const char* name;
    jack_transport_state_t state;
    // An int, so that rows can join flags with | before the test casts them to JACK's type.
    int valid;
    int bar;
    int beat;
    int tick;
    double ticksPerBeat;
    double bpm;
    TransportSnapshot expected;
};

constexpr auto bbt = static_cast<int> (JackPositionBBT);
// No row with a usable position ends at 7.5, so a place kept cannot pass for one worked out.
constexpr auto previousPosition = 7.5;

// Places count from bar 1, beat 1, with four beats to a bar: bar 3, beat 2, tick 480 of 1920 is 2
// * 4 + 1 + 480 / 1920 = 9.25. In the row with 2.5 ticks per beat, the bar gives 10 ticks, the
// beats 5 and the tick 1, so 16 / 2.5 = 6.4.
const SnapshotCase snapshotCases[] = {
    { "bar 3, beat 2, tick 480 of 1920",
      JackTransportRolling,
      bbt,
      3,
      2,
      480,
      1920.0,
      140.0,
      { true, true, 140.0, 9.25 } },
    { "the start of the song", JackTransportRolling, bbt, 1, 1, 0, 1920.0, 120.0, { true, true, 120.0, 0.0 } },
    { "whole ticks per part",
      JackTransportRolling,
      bbt,
      2,
      3,
      1,
      2.5,
      90.0,
      { true, true, 90.0, (10.0 + 5.0 + 1.0) / 2.5 } },
    { "starting counts as playing", JackTransportStarting, bbt, 2, 1, 0, 960.0, 100.0, { true, true, 100.0, 4.0 } },
    { "stopped keeps the position", JackTransportStopped, bbt, 2, 1, 0, 960.0, 100.0, { true, false, 100.0, 4.0 } },
    { "beats per bar are ignored",
      JackTransportRolling,
      bbt | JackBBTFrameOffset,
      2,
      4,
      0,
      1920.0,
      60.0,
      { true, true, 60.0, 7.0 } },
    { "a tempo of exactly 1 bpm",
      JackTransportRolling,
      bbt,
      3,
      2,
      480,
      1920.0,
      1.0,
      { false, false, 0.0, previousPosition } },
    { "just above 1 bpm", JackTransportRolling, bbt, 1, 2, 0, 1920.0, 1.0000001, { true, true, 1.0000001, 1.0 } },
    { "no bar-beat-tick bit",
      JackTransportRolling,
      JackBBTFrameOffset,
      3,
      2,
      480,
      1920.0,
      140.0,
      { false, false, 0.0, previousPosition } },
    { "no server data at all", JackTransportStopped, 0, 0, 0, 0, 0.0, 0.0, { false, false, 0.0, previousPosition } },
    { "no ticks per beat", JackTransportRolling, bbt, 3, 2, 480, 0.0, 140.0, { false, false, 0.0, previousPosition } },
    { "an endless tempo",
      JackTransportRolling,
      bbt,
      3,
      2,
      480,
      1920.0,
      std::numeric_limits<double>::infinity(),
      { false, false, 0.0, previousPosition } },
    { "a tempo that is no number",
      JackTransportRolling,
      bbt,
      3,
      2,
      480,
      1920.0,
      std::numeric_limits<double>::quiet_NaN(),
      { false, false, 0.0, previousPosition } },
};

class TransportSnapshotTest : public ::testing::TestWithParam<SnapshotCase>
{
};
}

TEST_P (TransportSnapshotTest, FollowsTheMastersBarBeatAndTick)
{
    const auto& row = GetParam();
    jack_position_t position {};
    position.valid = static_cast<jack_position_bits_t> (row.valid);
    position.bar = row.bar;
    position.beat = row.beat;
    position.tick = row.tick;
    position.ticks_per_beat = row.ticksPerBeat;
    position.beats_per_minute = row.bpm;
    // Three beats to a bar would put bar 2, beat 4 at 3 + 3 = 6; the row expects 4 + 3 = 7.
    position.beats_per_bar = 3.0f;

    TransportSnapshot previous;
    // Only the position matches what an unusable row expects, so a snapshot merely carried over
    // fails.
    previous.available = true;
    previous.playing = true;
    previous.bpm = 133.0;
    previous.ppqPosition = previousPosition;

    const auto snapshot = nextTransportSnapshot (row.state, position, previous);
    EXPECT_EQ (snapshot.available, row.expected.available) << row.name;
    EXPECT_EQ (snapshot.playing, row.expected.playing) << row.name;
    EXPECT_DOUBLE_EQ (snapshot.bpm, row.expected.bpm) << row.name;
    EXPECT_DOUBLE_EQ (snapshot.ppqPosition, row.expected.ppqPosition) << row.name;
}

INSTANTIATE_TEST_SUITE_P (Rows, TransportSnapshotTest, ::testing::ValuesIn (snapshotCases));

TEST (TransportSnapshot, CutsEachPartToWholeTicksOnItsOwn)
{
    // 0.4 ticks per beat: the bar's ticks are 0.4 * 1 * 4 = 1.6 -> 1 and the
    // beat's ticks 0.4 * 2 = 0.8 -> 0, where one cut of the sum would give 2.
    jack_position_t position {};
    position.valid = JackPositionBBT;
    position.bar = 2;
    position.beat = 3;
    position.tick = 0;
    position.ticks_per_beat = 0.4;
    position.beats_per_minute = 120.0;

    // One whole tick at 0.4 per beat is 2.5 beats; the sum cut once would give 2 / 0.4 = 5.
    EXPECT_DOUBLE_EQ (nextTransportSnapshot (JackTransportRolling, position, {}).ppqPosition, 1.0 / 0.4);
}
