/*
 * Feeds two channels through the stereo widener and checks each output as a weighted sum of left
 * and right. The width that counts is the width input plus an offset set by message. A table
 * covers widths from swapped sides through mono to wider than the source, and the remaining tests
 * cover inputs left unconnected and a change of offset within a block.
 */
#include "tests/engine/ugens/UGenHarness.h"

#include "engine/ugens/routing/UGWidenStereo.h"

#include <gtest/gtest.h>

namespace
{
constexpr int widenId = 10;
constexpr float tolerance = 1.0e-6f;

// Steps through 13 values and repeats. Left and right use different steps, so their ratio changes
// and swapped or wrong weights show up.
std::vector<float> widenerSignal (float start, float step, int n)
{
    std::vector<float> s (static_cast<std::size_t> (n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t> (i)] = start + step * static_cast<float> (i % 13);
    return s;
}

struct WidthCase
{
    float width;
    float offset;
    // The weights a and b; the other output uses them with the sides exchanged.
    float leftFromLeft, leftFromRight;
};

class UGWidenStereoCases : public ::testing::TestWithParam<WidthCase>
{
};

// Output 0 = a L + b R and output 1 = b L + a R.
TEST_P (UGWidenStereoCases, MixesMidAndSide)
{
    const WidthCase c = GetParam();
    // The width has the same value both times, but arrives once as a constant and once as a
    // signal.
    for (const bool widthVaries : { false, true })
    {
        UGenHarness patch (3);
        patch.add (UGWidenStereo::typeId, widenId);
        patch.feed (0, widenId, 0);
        patch.feed (1, widenId, 1);
        if (widthVaries)
            patch.feed (2, widenId, 2);
        else
            patch.feedConstant (c.width, widenId, 2);
        patch.bind (0, widenId, 0);
        patch.bind (1, widenId, 1);
        const auto left = widenerSignal (0.3f, 0.05f, 300);
        const auto right = widenerSignal (-0.2f, 0.07f, 300);
        const auto out = patch.render ({ left, right, std::vector<float> (300, c.width) }, { 300 },
                                       { makeValueMessage (c.offset).toOutputModule (widenId) });
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            EXPECT_NEAR (out[0][i], c.leftFromLeft * left[i] + c.leftFromRight * right[i], tolerance) << i;
            EXPECT_NEAR (out[1][i], c.leftFromRight * left[i] + c.leftFromLeft * right[i], tolerance) << i;
        }
    }
}

// For a total width w within -1..1, a is (1 + w) / 2 and b is (1 - w) / 2, so 0.5 gives 0.75 and
// 0.25. Above 1 both are divided by (1 + w) / 2 so that a stays 1: for 2, 1.5 and -0.5 become 1
// and -1/3.
INSTANTIATE_TEST_SUITE_P (Table, UGWidenStereoCases,
                          ::testing::Values (WidthCase { 1.0f, 0.0f, 1.0f, 0.0f }, WidthCase { 0.0f, 0.0f, 0.5f, 0.5f },
                                             WidthCase { -1.0f, 0.0f, 0.0f, 1.0f },
                                             WidthCase { 2.0f, 0.0f, 1.0f, -1.0f / 3.0f },
                                             WidthCase { 0.5f, 0.5f, 1.0f, 0.0f },
                                             WidthCase { 0.5f, 0.0f, 0.75f, 0.25f },
                                             WidthCase { 3.0f, 0.0f, 1.0f, -0.5f }));

TEST (UGWidenStereo, UnconnectedWidthIsMonoUntilAValueOfOne)
{
    UGenHarness patch (2);
    patch.add (UGWidenStereo::typeId, widenId);
    patch.feed (0, widenId, 0);
    patch.feed (1, widenId, 1);
    patch.bind (0, widenId, 0);
    patch.bind (1, widenId, 1);
    const std::vector<float> left (64, 0.8f);
    const std::vector<float> right (64, 0.2f);
    // Until sample 32 the total width is 0 and both outputs are the mean, (0.8 + 0.2) / 2. The
    // offset of 1 then passes each side through unchanged, on the message's own sample.
    const auto out = patch.render ({ left, right }, { 64 },
                                   { makeValueMessage (1.0f).toOutputModule (widenId).setSampleOffset (32) });
    EXPECT_NEAR (out[0][31], 0.5f, tolerance);
    EXPECT_NEAR (out[1][31], 0.5f, tolerance);
    EXPECT_NEAR (out[0][32], 0.8f, tolerance);
    EXPECT_NEAR (out[1][32], 0.2f, tolerance);
}

TEST (UGWidenStereo, OneSideConnectedStillComputesAndNoneIsSilent)
{
    UGenHarness patch (1);
    patch.add (UGWidenStereo::typeId, widenId);
    patch.add (UGWidenStereo::typeId, widenId + 1);
    patch.feed (0, widenId, 1);
    patch.bind (0, widenId, 0);
    patch.bind (1, widenId + 1, 0);
    const auto out = patch.render ({ std::vector<float> (16, 0.6f) }, { 16 });
    // The missing left side counts as 0, so width 0 gives (0 + 0.6) / 2.
    EXPECT_NEAR (out[0][5], 0.3f, tolerance);
    const auto& ports = patch.module<UGWidenStereo> (widenId).getOutputPorts();
    // One connected side is enough to make both outputs carry a signal, even output 1, which is
    // not bound to a channel.
    EXPECT_TRUE (ports.isAudioRate (0) && ports.isAudioRate (1));
    const auto& silent = patch.module<UGWidenStereo> (widenId + 1).getOutputPorts();
    EXPECT_TRUE (silent.isSilent (0) && silent.isSilent (1));
}
} // namespace
