/*
 * Checks how a ten-column view maps columns to frames, keeps cursors, reads peaks and zooms over a
 * 1000-frame sample. The fixture owns the reference that addSample() returns and releases it in
 * its destructor, while the view takes one of its own. With the whole sample shown, a column spans
 * 100 frames, and most expected numbers follow from that.
 */
#include "engine/SampleBank.h"
#include "engine/SampleView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

class SampleViewTest : public ::testing::Test
{
protected:
    SampleViewTest()
    {
        data.assign (1000, 0.1f);
        // The one outlier falls in column 1, which covers frames 100 to 199.
        data[130] = -0.5f;
        const float* channels[] = { data.data() };
        sample = bank.addSample ("s", 1000.0f, 1, 1000, channels);
    }
    ~SampleViewTest() override { sample->release(); }

    std::vector<float> data;
    SampleBank bank { 0 };
    InMemorySample* sample;
    SampleView view { 10 };
};

TEST_F (SampleViewTest, CursorsClampToTheSampleAndUnknownIdsThrow)
{
    view.setSample (sample);
    EXPECT_EQ (view.setCursorPosition (1, -20), 0);
    // The upper limit is the frame count, one past the last frame.
    EXPECT_EQ (view.setCursorPosition (2, 5000), 1000);
    EXPECT_EQ (view.setCursorAtColumn (3, 4), 400);
    EXPECT_FLOAT_EQ (view.getCursorColumn (3), 4.0f);
    view.setCursorFlag (3, true);
    EXPECT_TRUE (view.getCursorFlag (3));
    view.removeCursor (3);
    EXPECT_FALSE (view.hasCursor (3));
    try
    {
        // EXPECT_THROW checks just the type, so the message text needs a catch.
        view.getCursorPosition (3);
        FAIL() << "expected an exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "Invalid cursorId");
    }
    EXPECT_THROW (view.getCursorFlag (9), std::runtime_error);
    EXPECT_THROW (view.getCursorColumn (9), std::runtime_error);
}

TEST_F (SampleViewTest, PeaksOfTheSampleDataKeepTheSign)
{
    view.setSample (sample);
    std::vector<float> first (10);
    std::vector<float> second (10);
    EXPECT_FALSE (view.getColumnPeaks (0, first.data(), second.data()));
    // The second array gets the value of largest magnitude with its sign, the first array its
    // negation.
    EXPECT_FLOAT_EQ (first[1], 0.5f);
    EXPECT_FLOAT_EQ (second[1], -0.5f);
    EXPECT_FLOAT_EQ (first[0], -0.1f);
    EXPECT_FLOAT_EQ (second[0], 0.1f);
}

TEST_F (SampleViewTest, ZoomHalvesAroundTheAnchorAndStaysInside)
{
    view.setSample (sample);
    EXPECT_EQ (view.getFramesPerColumn(), 100.0f);
    view.beginZoom (5);
    view.zoom (0.0f, 40.0f);
    EXPECT_FLOAT_EQ (view.getFramesPerColumn(), 50.0f);
    // Column 5 holds frame 500, so the view starts at 500 - 5 * 50 = 250.
    EXPECT_EQ (view.getFirstFrame(), 250);
    EXPECT_EQ (view.frameAtColumn (5), 500);
    // Movement counts from beginZoom(), not from the last call: the scale stays at 50, and 250 -
    // 20 * 50 is clamped to 0.
    view.zoom (20.0f, 40.0f);
    EXPECT_EQ (view.getFirstFrame(), 0);
    view.zoom (-20.0f, 40.0f);
    EXPECT_EQ (view.getFirstFrame(), 500) << "pulled back so the columns end at the last frame";
    view.zoom (0.0f, -400.0f);
    EXPECT_FLOAT_EQ (view.getFramesPerColumn(), 100.0f);
}

TEST_F (SampleViewTest, SettingASampleTakesAReferenceAndClearsCursors)
{
    view.setSample (sample);
    // The bank, the fixture and the view hold one each.
    EXPECT_EQ (sample->getReferenceCount(), 3);
    view.setCursorPosition (1, 10);
    view.setSample (nullptr);
    EXPECT_EQ (sample->getReferenceCount(), 2);
    EXPECT_FALSE (view.hasSample());
    EXPECT_FALSE (view.hasCursor (1));
}
