#include "VstHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int mixIndex = 7;

std::vector<char> chunkOf (VstHost& host)
{
    void* chunk = nullptr;
    const auto size = host.dispatch (effGetChunk, 0, 0, &chunk);
    return std::vector<char> (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
}

void setChunk (VstHost& host, std::vector<char> chunk)
{
    host.dispatch (effSetChunk, 0, static_cast<VstIntPtr> (chunk.size()), chunk.data());
}

// Blocks until the plug-in's message thread has asked the host to refresh
// its display more often than `before`; false after a generous while.
bool waitForDisplayUpdate (int before)
{
    for (int step = 0; step < 1000; ++step)
    {
        if (VstHost::displayUpdates() > before)
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return false;
}
} // namespace

// No host thread is JUCE's message thread here: a state waits for the
// plug-in's own message thread. A damaged one that arrives meanwhile is
// refused at once and never becomes what the host reads back: a project
// saved then would store it.
TEST (EcholithVstState, ARefusedStateLeavesTheLastGoodOneVisible)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    auto* effect = host.open (48000.0, 256);
    ASSERT_NE (effect, nullptr);

    effect->setParameter (effect, mixIndex, 0.3f);
    const auto good = chunkOf (host);
    const auto goodText = host.text (effGetParamDisplay, mixIndex);
    effect->setParameter (effect, mixIndex, 0.8f);
    const auto damaged = std::vector<char> (good.begin(), good.begin() + static_cast<long> (good.size() / 2));

    const int updates = VstHost::displayUpdates();
    setChunk (host, good);
    setChunk (host, damaged);

    EXPECT_EQ (chunkOf (host), good);
    EXPECT_EQ (effect->getParameter (effect, mixIndex), 0.3f);
    EXPECT_EQ (host.text (effGetParamDisplay, mixIndex), goodText);

    ASSERT_TRUE (waitForDisplayUpdate (updates)) << "the good state was never applied";
    EXPECT_NE (chunkOf (host), damaged);
    EXPECT_EQ (effect->getParameter (effect, mixIndex), 0.3f);
    EXPECT_EQ (host.text (effGetParamDisplay, mixIndex), goodText);
}

// While a state waits, the host reads its values, and their texts with them.
TEST (EcholithVstState, TheDisplayTextFollowsAWaitingState)
{
    VstHost host (ECHOLITH_VST_PLUGIN);
    auto* effect = host.open (48000.0, 256);
    ASSERT_NE (effect, nullptr);

    std::vector<char> chunks[2];
    std::string texts[2];
    const float mixes[] = { 0.3f, 0.8f };
    for (int which = 0; which < 2; ++which)
    {
        effect->setParameter (effect, mixIndex, mixes[which]);
        chunks[which] = chunkOf (host);
        texts[which] = host.text (effGetParamDisplay, mixIndex);
    }
    ASSERT_NE (texts[0], texts[1]);

    for (int trial = 0; trial < 30; ++trial)
    {
        const int which = trial % 2;
        setChunk (host, chunks[which]);
        EXPECT_EQ (effect->getParameter (effect, mixIndex), mixes[which]) << "trial " << trial;
        EXPECT_EQ (host.text (effGetParamDisplay, mixIndex), texts[which]) << "trial " << trial;
    }
}
