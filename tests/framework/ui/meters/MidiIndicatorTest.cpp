/*
 * Checks how long the MIDI indicator stays lit after a signal and which colour it takes for input,
 * output or both. A signal shows in the state after the next tick() of the frame source, so the
 * tests signal first, tick next and then ask for the state or count pixels.
 */
#include "framework/ui/meters/MidiIndicator.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"

namespace
{
class MidiIndicatorTest : public UiTest
{
protected:
    MidiIndicatorTest()
    {
        indicator.setBounds (0, 0, 24, 24);
        indicator.setVisible (true);
    }

    // Painting at four times the size gives small shapes enough solid pixels, clear of their
    // blended edges, to match a colour.
    int pixelsNear (juce::Colour colour)
    {
        const auto image = paint (indicator, 4.0f);
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += coloursNear (image.getPixelAt (x, y), colour, 8) ? 1 : 0;
        return count;
    }

    // The indicator is built with a reference to the frame source, so frame must be declared
    // before it.
    PerFrame frame;
    MidiIndicator indicator { false, frame };
};
}

TEST_F (MidiIndicatorTest, OneSignalLightsTheNextSixFramesAndRepaintsTwice)
{
    auto& repaints = RepaintCounter::attachTo (indicator);
    indicator.signalMidiIn();
    for (int frameNumber = 1; frameNumber <= 6; ++frameNumber)
    {
        frame.tick();
        EXPECT_TRUE (indicator.isInputActive()) << frameNumber;
    }
    frame.tick();
    EXPECT_FALSE (indicator.isInputActive());
    EXPECT_EQ (repaints.count, 2);
}

TEST_F (MidiIndicatorTest, ASignalAgainRenewsTheTime)
{
    indicator.signalMidiOut();
    for (int i = 0; i < 5; ++i)
        frame.tick();
    // Five of the six frames are used up here. Without a renewal the light would go out on the
    // second tick below.
    indicator.signalMidiOut();
    for (int i = 0; i < 6; ++i)
        frame.tick();
    EXPECT_TRUE (indicator.isOutputActive());
    frame.tick();
    EXPECT_FALSE (indicator.isOutputActive());
}

TEST_F (MidiIndicatorTest, EachActivityHasItsColour)
{
    const juce::Colour input (0xff007ac8), output (0xff1565c0), both (0xfff27000);
    EXPECT_EQ (pixelsNear (input) + pixelsNear (output) + pixelsNear (both), 0) << "idle";

    indicator.signalMidiIn();
    frame.tick();
    EXPECT_GT (pixelsNear (input), 0);

    indicator.signalMidiOut();
    frame.tick();
    EXPECT_GT (pixelsNear (both), 0);
    EXPECT_EQ (pixelsNear (input), 0);

    // With these five, seven ticks have passed since the input signal, one more than it lasts, so
    // only the output is left to light.
    for (int i = 0; i < 5; ++i)
        frame.tick();
    indicator.signalMidiOut();
    frame.tick();
    EXPECT_FALSE (indicator.isInputActive());
    EXPECT_GT (pixelsNear (output), 0);
}
