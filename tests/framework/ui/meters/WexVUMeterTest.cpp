/*
 * Tests the level meter against records that stand in for the engine's: bar height, colours,
 * repaints, clearing of clips and requests for frames. The meter finds its record through the
 * callback given to the WidgetBuilder, by the module id passed to setMeterSource(). Tests write
 * level and clip straight into that record, then either paint the meter or tick the frame source.
 * What was last painted matters too, since the meter compares new levels with it when it decides
 * on a repaint or on further frames.
 */
#include "framework/ui/meters/WexVUMeter.h"

#include "engine/ugens/meters/LevelMeterData.h"
#include "framework/core/processor/IGetModule.h"
#include "framework/core/processor/ProcessCoreCallback.h"
#include "framework/core/processor/TestProcessor.h"
#include "framework/ui/widgets/WidgetBuilder.h"
#include "support/UiTest.h"

#include <cmath>
#include <map>

namespace
{
// A processor with the meter records the test puts in it.
struct Meters : ProcessCoreCallback, IGetModule
{
    juce::String getEngineVersion() override { return {}; }
    ActionHistory* getActionHistory() override { return nullptr; }
    juce::PropertySet* getProperties() override { return nullptr; }
    int getActiveVoiceCount() override { return 0; }
    ModifiedFlag* getModifiedFlag() override { return nullptr; }
    Module* getModule (int, int) override { return nullptr; }
    // An unknown id gives null. A record's address stays good while others are added, because
    // std::map does not move its elements.
    void* getMeterData (int, int moduleId) override
    {
        const auto found = records.find (moduleId);
        return found != records.end() ? &found->second : nullptr;
    }

    std::map<int, LevelMeterData> records;
};

// Counts the repaints that reach the meter's buffered image.
struct VUMeterRepaintCounter : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    // Counts first and then returns true, so JUCE still passes the repaint on as it would without
    // the counter.
    bool invalidateAll() override { return ++count, true; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, true; }
    void releaseResources() override {}
    int count = 0;
};

// Turns decibels into the linear gain a record holds: 0 dB gives 1, -20 dB gives 0.1 and 6 dB
// about 2.
float decibels (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

class VUMeterTest : public UiTest
{
protected:
    VUMeterTest()
    {
        // Indexing the map is enough to create a default record. Id 70 is left out on purpose by
        // the test that needs a missing one.
        meters.records[68];
        meters.records[69];
    }

    std::unique_ptr<WexVUMeter> meter (int moduleId, ProcessCoreCallback* callback = nullptr)
    {
        // The context carries the callback that leads to the records, so it is set before the
        // widget is attached and its source chosen. Without a callback argument the fixture's own
        // records are used.
        builder.setContext (nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            callback != nullptr ? callback : &meters, nullptr, nullptr);
        auto made = std::make_unique<WexVUMeter> (frames);
        builder.attachWidget (nullptr, made.get(), builder.nextWidgetId(), {}, 0, 0, true);
        // At 64 rows a full bar is 64 high, and column 3 is the middle of the 7 columns that
        // barHeight() reads.
        made->setSize (7, 64);
        made->setMeterSource (-1, moduleId);
        return made;
    }

    // The bar's height: the lit rows of the middle column.
    static int barHeight (const juce::Image& image)
    {
        int rows = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            rows += image.getPixelAt (3, y) != juce::Colour (WexVUMeter::backgroundColour) ? 1 : 0;
        return rows;
    }

    Meters meters;
    PerFrame frames;
    WidgetBuilder builder;
};
} // namespace

TEST_F (VUMeterTest, BarHeightsOverSeventyDecibels)
{
    auto shown = meter (68);
    auto& record = meters.records[68];
    struct Case
    {
        float db;
        bool clip;
        int height;
    };
    // The scale is not linear in decibels: -35 dB is halfway through the 70 dB range but lights 8
    // of 64 rows, an eighth. Levels from -70 dB down light nothing, and those above 0 dB stop at
    // the full height.
    for (const auto& c : { Case { -80.0f, false, 0 }, Case { -70.0f, false, 0 }, Case { -35.0f, false, 8 },
                           Case { 0.0f, false, 64 }, Case { 6.0f, false, 64 }, Case { -35.0f, true, 8 } })
    {
        record.level = decibels (c.db);
        record.clip = c.clip;
        const auto image = paint (*shown);
        EXPECT_EQ (barHeight (image), c.height) << c.db << " dB" << (c.clip ? " clipped" : "");
        if (c.clip)
        {
            // Row 60 lies within the lowest 8 rows, 56 to 63, which are lit at -35 dB. The clip
            // changes their colour and not the height.
            EXPECT_TRUE (coloursNear (image.getPixelAt (3, 60), juce::Colour (WexVUMeter::clipColour)));
        }
    }
    // Silence is a gain of 0, which has no finite decibel value, so it is checked apart from the
    // table.
    record.level = 0.0f;
    EXPECT_EQ (barHeight (paint (*shown)), 0);
}

// The product panel draws its meters 1.584 times enlarged, times the zoom.
TEST_F (VUMeterTest, ASilentMeterLightsNothingAtAnyScale)
{
    auto shown = meter (68);
    auto& record = meters.records[68];
    for (const float level : { 0.0f, decibels (-90.0f) })
        for (const float zoom : { 0.5f, 1.0f, 871.0f / 792.0f, 1.5f, 2.0f, 4.0f })
        {
            record.level = level;
            // Most of these scales are fractional, such as 1.584 * 0.5 = 0.792, so the meter's
            // edges fall between pixels and get blended.
            const auto image = paint (*shown, 1.584f * zoom);
            int lit = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto c = image.getPixelAt (x, y);
                    // A pixel counts as lit when green clearly exceeds red, as at the foot of the
                    // bar. Comparing with the background would also count blended edge pixels.
                    lit += c.getGreen() > c.getRed() + 16 ? 1 : 0;
                }
            EXPECT_EQ (lit, 0) << "level " << level << " at zoom " << zoom;
        }
}

TEST_F (VUMeterTest, FullBarRunsFromGreenThroughYellowToRed)
{
    auto shown = meter (68);
    meters.records[68].level = 1.0f;
    const auto image = paint (*shown);
    EXPECT_TRUE (coloursNear (image.getPixelAt (3, 63), juce::Colour (0xff3db872), 6));
    // Rows count from the top, so yellow sits at int (64 * 0.44) = 28, with red above and green
    // below.
    EXPECT_TRUE (coloursNear (image.getPixelAt (3, int (64 * 0.44f)), juce::Colour (0xffb8ae3d), 6));
    EXPECT_TRUE (coloursNear (image.getPixelAt (3, 2), juce::Colour (0xffb83d3d), 6));
}

TEST_F (VUMeterTest, RepaintsOnlyWhenTheClipChangesOrTheLevelMoves)
{
    auto shown = meter (68);
    auto& record = meters.records[68];
    record.level = 0.5f;
    shown->setVisible (true);
    // Painting makes 0.5 the level on show, against which the next ticks are compared.
    paint (*shown);
    // The component takes ownership of the counter and deletes it, so the test keeps a plain
    // pointer.
    auto* const counter = new VUMeterRepaintCounter;
    shown->setCachedComponentImage (counter);
    // Attaching a cached image itself triggers a repaint, which must not count.
    counter->count = 0;

    // A move of 0.00004 is too small to repaint, while 0.0001 below is enough.
    record.level = 0.50004f;
    frames.tick();
    EXPECT_EQ (counter->count, 0);
    record.level = 0.5001f;
    frames.tick();
    EXPECT_EQ (counter->count, 1);
    paint (*shown);
    record.clip = true;
    frames.tick();
    EXPECT_EQ (counter->count, 2);
}

TEST_F (VUMeterTest, ClickClearsItsOwnAndItsLinkedClips)
{
    auto left = meter (68);
    auto right = meter (69);
    left->addLinkedMeter (right.get());
    // A null link must be accepted and must not upset the click that walks the links.
    left->addLinkedMeter (nullptr);
    meters.records[68].clip = true;
    meters.records[69].clip = true;

    left->mouseDown (mouseEvent (*left, { 3.0f, 3.0f }));
    EXPECT_FALSE (meters.records[68].readClip());
    EXPECT_FALSE (meters.records[69].readClip());
}

TEST_F (VUMeterTest, WithoutARecordItDrawsTheBackgroundAndDoesNothingPerFrame)
{
    TestProcessor processor;
    // The three meters lack a record for different reasons: an id without an entry, a callback
    // other than Meters, and no builder or source at all.
    auto missing = meter (70);
    auto unsupported = meter (68, &processor);
    auto unset = std::make_unique<WexVUMeter> (frames);
    unset->setSize (7, 64);

    for (auto* shown : { missing.get(), unsupported.get(), unset.get() })
    {
        frames.tick();
        shown->clearClip();
        shown->mouseDown (mouseEvent (*shown, { 3.0f, 3.0f }));
        const auto image = paint (*shown);
        EXPECT_EQ (barHeight (image), 0);
        EXPECT_EQ (image.getPixelAt (3, 32), juce::Colour (WexVUMeter::backgroundColour));
    }
}

// A meter that shows silence needs no frames, so the editor's tick may slow
// down; one that shows a level, or is about to, keeps asking until silence is
// drawn again.
TEST_F (VUMeterTest, AsksForFramesOnlyWhileALevelIsShownOrComing)
{
    auto shown = meter (68);
    auto& record = meters.records[68];
    EXPECT_FALSE (frames.tick());
    record.level = decibels (-80.0f);
    // tick() reports whether a callback wants more frames. -80 dB lies under the -70 dB floor, so
    // the picture would stay the same.
    EXPECT_FALSE (frames.tick()) << "below the scale draws nothing";

    record.level = decibels (-20.0f);
    EXPECT_TRUE (frames.tick());
    paint (*shown);
    record.level = 0.0f;
    // The record is silent already, but the last paint still shows -20 dB. Dropping the request
    // here could leave the old bar on the screen for longer, so it ends after silence has been
    // painted.
    EXPECT_TRUE (frames.tick()) << "the level is still on the screen";
    paint (*shown);
    EXPECT_FALSE (frames.tick());
}
