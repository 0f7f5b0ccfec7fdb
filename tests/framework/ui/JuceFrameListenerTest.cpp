#include "support/UiTest.h"

#include <memory>

namespace juce
{
// JUCE's own step of its dispatch loops (juce_linux_Messaging.cpp): with
// false it blocks until a message or an X event comes.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// A window's frames, as the build patches JUCE: a still window's frame timer
// sleeps, and a frame listener (ComponentPeer::addVBlankListener, which a
// juce::VBlankAttachment calls) gets its frames from the moment it is added,
// for as long as it is there.
namespace
{
// Its ticks end the loop's blocking step, so that the loop sees the time.
struct StillnessProbeTick : juce::Timer
{
    void timerCallback() override {}
};

class JuceFrameListenerTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        content.setSize (200, 100);
    }

    // How often the message loop woke in the time given, with nothing of its
    // own to wake for but a tick every 100 ms: every frame while the window's
    // frame timer runs, at 60 Hz or more.
    static int loopWakesIn (int milliseconds)
    {
        StillnessProbeTick tick;
        tick.startTimer (100);
        int wakes = 0;
        const auto end = juce::Time::getMillisecondCounter() + juce::uint32 (milliseconds);
        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::dispatchNextMessageOnSystemQueue (false);
            ++wakes;
        }
        return wakes;
    }

    // Whether the window stills within the time given. JUCE drops a window's
    // image after three seconds without painting, and only then is nothing
    // left to paint.
    static bool stillsWithin (int timeoutMs)
    {
        constexpr int probeMs = 300;
        // The tick's three, and a few for whatever else the desktop sends.
        constexpr int stillWakes = 8;
        for (int waited = 0; waited < timeoutMs; waited += probeMs)
            if (loopWakesIn (probeMs) <= stillWakes)
                return true;
        return false;
    }

    // Whether the listener gets as many frames as half a second brings at
    // 60 Hz; a loaded machine brings them later, and a listener that is
    // owed frames it never gets fails only at the deadline.
    static bool getsFrames (const int& frames)
    {
        constexpr int framesOfHalfASecond = 30;
        const auto before = frames;
        return pumpUntil ([&frames, before] { return frames - before >= framesOfHalfASecond; }, waitMs);
    }

    static constexpr int waitMs = starvedMachineTimeoutMs;

    juce::Component content;
};

TEST_F (JuceFrameListenerTest, AListenerAddedToAStillWindowGetsItsFramesAtOnce)
{
    openWindow (content);
    // The patched window stills; JUCE's own never does, and a listener is
    // owed its frames either way.
    stillsWithin (waitMs);

    int frames = 0;
    juce::VBlankAttachment attachment (&content, [&frames] { ++frames; });
    EXPECT_TRUE (getsFrames (frames));
}

TEST_F (JuceFrameListenerTest, AWindowStillsAgainOnlyOnceItsLastListenerGoes)
{
    openWindow (content);
    ASSERT_TRUE (stillsWithin (waitMs)) << "a window with nothing to paint stills";

    int firstFrames = 0;
    int secondFrames = 0;
    auto first = std::make_unique<juce::VBlankAttachment> (&content, [&firstFrames] { ++firstFrames; });
    auto second = std::make_unique<juce::VBlankAttachment> (&content, [&secondFrames] { ++secondFrames; });
    EXPECT_TRUE (getsFrames (firstFrames));

    // Nothing is left to paint, but a listener is.
    first.reset();
    EXPECT_TRUE (getsFrames (secondFrames));

    second.reset();
    EXPECT_TRUE (stillsWithin (waitMs)) << "the frame timer sleeps again";
}
}
