/*
 * Drives the CPU and voice meters by hand, with a PerFrame that the test ticks, and checks what
 * they show and how often they repaint. A test changes the source value, in the status record or
 * the fake core, calls tick() and then reads the meter; the value on show does not move before the
 * tick. The last test covers the text label, which can size itself to its text and font.
 */
#include "framework/core/processor/ProcessCoreCallback.h"
#include "framework/ui/meters/CPUMeterWidget.h"
#include "framework/ui/meters/MetroTextLabel.h"
#include "framework/ui/meters/PolyMeterWidget.h"
#include "framework/ui/resources/FontHolder.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"

#include <cmath>

namespace
{
// Supplies a voice count the test can change; the other answers are empty or null.
struct FakeCore : ProcessCoreCallback
{
    juce::String getEngineVersion() override { return {}; }
    ActionHistory* getActionHistory() override { return nullptr; }
    juce::PropertySet* getProperties() override { return nullptr; }
    int getActiveVoiceCount() override { return voices; }
    ModifiedFlag* getModifiedFlag() override { return nullptr; }

    int voices = 0;
};

class MetersTest : public UiTest
{
protected:
    PerFrame frame;
    PluginCore::AudioStatus status;
};

// Searches from the right edge inwards, so the first pixel with some alpha ends the search. A
// blank image gives -1.
int lastColumnDrawn (const juce::Image& image)
{
    for (int x = image.getWidth(); --x >= 0;)
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return x;
    return -1;
}
}

TEST_F (MetersTest, CpuMeterShowsWholePercentAndRepaintsOnlyWhenItChanges)
{
    CPUMeterWidget meter (frame, status);
    meter.setBounds (0, 0, 60, 22);
    meter.setVisible (true);
    // The counter is attached after the meter is sized and shown, so the repaints of that setup
    // are not counted.
    auto& repaints = RepaintCounter::attachTo (meter);

    status.cpuLoad = 12.1f;
    frame.tick();
    EXPECT_EQ (meter.getShownPercent(), 12);
    EXPECT_EQ (repaints.count, 1);

    // The percentage is cut, not rounded: 12.8 and 12.9 still show 12, so neither tick may
    // repaint.
    status.cpuLoad = 12.8f;
    frame.tick();
    status.cpuLoad = 12.9f;
    frame.tick();
    EXPECT_EQ (repaints.count, 1);

    status.cpuLoad = 13.0f;
    frame.tick();
    EXPECT_EQ (meter.getShownPercent(), 13);
    EXPECT_EQ (repaints.count, 2);
}

TEST_F (MetersTest, VoiceMeterReadsTheCoreOncePerFrame)
{
    FakeCore core;
    PolyMeterWidget meter (frame);
    meter.setProcessCoreCallback (&core);
    meter.setBounds (0, 0, 60, 22);
    meter.setVisible (true);
    auto& repaints = RepaintCounter::attachTo (meter);

    // The core reports 0 voices, which the meter already shows, so this tick has nothing to
    // repaint.
    frame.tick();
    EXPECT_EQ (repaints.count, 0);
    core.voices = 3;
    frame.tick();
    frame.tick();
    EXPECT_EQ (meter.getShownVoices(), 3);
    EXPECT_EQ (repaints.count, 1);
}

TEST_F (MetersTest, ANarrowMeterShowsOnlyItsInsetIcon)
{
    FakeCore core;
    CPUMeterWidget cpu (frame, status);
    PolyMeterWidget voices (frame);
    voices.setProcessCoreCallback (&core);
    status.cpuLoad = 88.0f;
    core.voices = 8;
    frame.tick();

    // The number beside a meter is the last column its icon may reach. At 18 pixels wide the text
    // has to vanish; at 60 it must reach past column 24.
    for (auto [meter, lastIconColumn] : { std::pair<juce::Component*, int> { &cpu, 15 }, { &voices, 14 } })
    {
        meter->setBounds (0, 0, 18, 22);
        EXPECT_LE (lastColumnDrawn (paint (*meter)), lastIconColumn);

        meter->setBounds (0, 0, 60, 22);
        EXPECT_GT (lastColumnDrawn (paint (*meter)), 24) << "the text follows the icon when there is room";
    }
}

TEST_F (MetersTest, MetersAreRemovedFromTheFrameWithThemselves)
{
    {
        CPUMeterWidget cpu (frame, status);
        PolyMeterWidget voices (frame);
    }
    // A callback left registered by either destructor would run here on a destroyed meter.
    frame.tick();
}

TEST_F (MetersTest, LabelFollowsItsTextAndFont)
{
    MetroTextLabel label (MetroTextLabel::widthFollowsText | MetroTextLabel::heightFollowsFont);
    const auto font = FontHolder::getInstance()->getRegularFont().withHeight (13.3f);
    label.setFont (font);
    label.setText ("Feedback");
    EXPECT_EQ (label.getWidth(), font.getStringWidth ("Feedback"));
    // The font height of 13.3 is rounded up to whole pixels.
    EXPECT_EQ (label.getHeight(), 14);

    // With no flags set, the label keeps the size it was given, however long its text.
    MetroTextLabel fixed (0);
    fixed.setSize (30, 9);
    fixed.setText ("A much longer caption");
    EXPECT_EQ (fixed.getBounds(), juce::Rectangle<int> (30, 9));
}
