#include "engine/ugens/delay/DelayRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// A run of reads must give the bits of the same reads one at a time,
// whatever the delay does and wherever the run starts in the ring.
namespace
{
constexpr int ringMilliseconds = 2000;
// At 1 kHz a millisecond is a sample, so delays are exact in samples.
constexpr float ringRate = 1000.0f;
constexpr int ringLength = 2000;
constexpr float offset = 1.0e-18f;

struct RingReads
{
    RingReads()
    {
        const DelayConfiguration maximum { DelayConfiguration::maximumDelay, ringMilliseconds };
        ring.configure (&maximum);
        ring.setSampleRate (ringRate);
        std::vector<float> signal (ringLength);
        for (std::size_t i = 0; i < signal.size(); ++i)
            signal[i] = std::sin (0.07f * static_cast<float> (i)) + 0.3f * std::sin (0.9f * static_cast<float> (i));
        ring.writeSamples (signal.data(), 1, ringLength);
        ring.beginSlice();
    }

    std::vector<float> oneAtATime (float position, const std::vector<float>& milliseconds, int stride, float extra,
                                   int count) const
    {
        std::vector<float> out;
        for (int i = 0; i < count; ++i)
        {
            out.push_back (ring.readAt (position, ring.toSamples (milliseconds[(std::size_t) (i * stride)] + extra))
                           + offset);
            position = ring.nextPosition (position);
        }
        return out;
    }

    DelayRing ring;
};

void expectSameBits (const std::vector<float>& run, const std::vector<float>& expected, const char* name,
                     float position, int count)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ (std::memcmp (&run[i], &expected[i], sizeof (float)), 0)
            << name << " from " << position << ", " << count << " reads: read " << i << " gives " << run[i]
            << " against " << expected[i];
}
} // namespace

TEST (DelayRingRun, FixedDelaysGiveTheBitsOfOneReadAtATime)
{
    RingReads reads;
    ASSERT_EQ (reads.ring.getLength(), static_cast<float> (ringLength));
    const struct
    {
        const char* name;
        float delay;
    } delays[] = {
        { "none", 0.0f },
        { "a fraction", 0.37f },
        { "whole", 456.0f },
        // From 1224 on, the reads round across 1024 to 1023 and then 1025:
        // four of them are not neighbours.
        { "rounding across a power of two", 200.0f + 3.0f * 0x1p-16f },
        { "nearly the ring", 1999.5f },
        { "beyond the ring", 2500.25f },
        { "negative", -3.5f },
        { "not a number", std::numeric_limits<float>::quiet_NaN() },
    };
    for (const auto& d : delays)
        for (const float position : { 0.0f, 1100.0f, 1224.0f, 1990.0f })
            // Runs the length of a slice with its first sample taken off
            // (31, 255) end in a part of a group of four.
            for (const int count : { 1, 3, 4, 9, 31, 255, 256 })
            {
                const std::vector<float> milliseconds { d.delay };
                std::vector<float> run ((std::size_t) count);
                reads.ring.readRun (run.data(), position, milliseconds.data(), 0, 0.0f, count, offset);
                expectSameBits (run, reads.oneAtATime (position, milliseconds, 0, 0.0f, count), d.name, position,
                                count);
            }
}

TEST (DelayRingRun, MovingDelaysGiveTheBitsOfOneReadAtATime)
{
    RingReads reads;
    const struct
    {
        const char* name;
        float (*at) (int);
    } moves[] = {
        { "slow sine", [] (int i) { return 100.0f + 40.0f * std::sin (0.01f * static_cast<float> (i)); } },
        // Growing faster than time: the reads run backwards.
        { "growing faster than time", [] (int i) { return 50.0f + 1.7f * static_cast<float> (i); } },
        { "shrinking through zero", [] (int i) { return 150.0f - 0.9f * static_cast<float> (i); } },
        { "jumping around the ring", [] (int i) { return static_cast<float> ((i * 733) % 2600) - 50.0f; } },
    };
    for (const auto& m : moves)
        for (const float position : { 0.0f, 1100.0f, 1850.0f })
            for (const int count : { 3, 7, 31, 300 })
            {
                std::vector<float> milliseconds;
                for (int i = 0; i < count; ++i)
                    milliseconds.push_back (m.at (i));
                milliseconds[(std::size_t) count / 2] = std::numeric_limits<float>::quiet_NaN();
                std::vector<float> run ((std::size_t) count);
                reads.ring.readRun (run.data(), position, milliseconds.data(), 1, 0.25f, count, offset);
                expectSameBits (run, reads.oneAtATime (position, milliseconds, 1, 0.25f, count), m.name, position,
                                count);
            }
}

// Writing a stretch saturated must leave the ring as writing its samples
// one at a time does, whatever the stretch's length and wherever in it the
// samples past the knee (and a NaN) fall.
TEST (DelayRingRun, SaturatedWritesGiveTheBitsOfOneWriteAtATime)
{
    const DelayConfiguration maximum { DelayConfiguration::maximumDelay, ringMilliseconds };
    const DelayConfiguration saturation { DelayConfiguration::saturateWrites, 1 };
    const auto makeRing = [&] (DelayRing& ring)
    {
        ring.configure (&maximum);
        ring.configure (&saturation);
        ring.setSampleRate (ringRate);
    };
    for (const int count : { 1, 7, 8, 9, 15, 31, 256 })
        for (const int loud : { 0, count / 2, count - 1 })
        {
            std::vector<float> samples ((std::size_t) count);
            for (int i = 0; i < count; ++i)
                samples[(std::size_t) i] = 1.5f * std::sin (0.3f * static_cast<float> (i));
            samples[(std::size_t) loud] = 3.0f;
            samples[(std::size_t) (count - 1 - loud)] = std::numeric_limits<float>::quiet_NaN();

            DelayRing stretch;
            DelayRing single;
            makeRing (stretch);
            makeRing (single);
            stretch.writeSamples (samples.data(), 1, count);
            for (const float sample : samples)
            {
                single.write (sample);
                single.advance();
            }
            ASSERT_EQ (stretch.getWritePosition(), single.getWritePosition());
            ASSERT_EQ (std::memcmp (stretch.getBuffer(), single.getBuffer(), sizeof (float) * (std::size_t) count), 0)
                << count << " samples, loud at " << loud;
        }
}

// Writes that end just short of the ring's end, at it or past it, and
// writes of one held sample, must leave the ring and its position as
// writing one sample at a time does.
TEST (DelayRingRun, WritesUpToAndPastTheEndWrapAsOneAtATime)
{
    const DelayConfiguration maximum { DelayConfiguration::maximumDelay, ringMilliseconds };
    struct Case
    {
        int start, count, stride;
    };
    for (const Case c : { Case { ringLength - 33, 32, 1 }, Case { ringLength - 32, 32, 1 },
                          Case { ringLength - 20, 32, 1 }, Case { ringLength - 32, 32, 0 }, Case { 0, 32, 0 } })
    {
        DelayRing stretch;
        DelayRing single;
        for (DelayRing* ring : { &stretch, &single })
        {
            ring->configure (&maximum);
            ring->setSampleRate (ringRate);
            for (int i = 0; i < c.start; ++i)
                ring->advance();
        }
        std::vector<float> samples ((std::size_t) c.count);
        for (int i = 0; i < c.count; ++i)
            samples[(std::size_t) i] = 0.5f + static_cast<float> (i);
        stretch.writeSamples (samples.data(), c.stride, c.count);
        for (int i = 0; i < c.count; ++i)
        {
            single.write (samples[(std::size_t) (i * c.stride)]);
            single.advance();
        }
        ASSERT_EQ (stretch.getWritePosition(), single.getWritePosition()) << "from " << c.start << ", " << c.count;
        ASSERT_EQ (std::memcmp (stretch.getBuffer(), single.getBuffer(), sizeof (float) * (std::size_t) ringLength), 0)
            << "from " << c.start << ", " << c.count << " at stride " << c.stride;
    }
}
