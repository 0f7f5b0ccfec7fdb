#include "framework/ui/components/DialogFit.h"

#include <gtest/gtest.h>

namespace
{
// Preferences' own size, the largest dialog.
const juce::Point<int> preferencesOfFitTest { 600, 640 };

// Frames as the window managers put them: openbox's (a 1 px border, a
// title bar of 20 px), fluxbox's (a title bar of 20 px, a handle of 7 px
// below), none (no window manager, or one that does not tell).
const juce::BorderSize<int> openboxFrameOfFitTest { 21, 1, 1, 1 };
const juce::BorderSize<int> fluxboxFrameOfFitTest { 21, 1, 8, 1 };

struct FitCase
{
    const char* what;
    double zoom;
    juce::Rectangle<int> workArea;
    juce::BorderSize<int> frame;
    // The dialog's size on the screen, without the frame.
    juce::Point<int> size;
};

// The editor in the middle of the work area: what the dialog is centred on.
juce::Rectangle<int> editorOfFitTest (juce::Rectangle<int> workArea)
{
    return juce::Rectangle<int> (792, 384).withCentre (workArea.getCentre());
}
} // namespace

TEST (DialogFitTest, OpensAtTheLargestZoomUpToTheEditorsAtWhichItAndItsFrameFitTheWorkArea)
{
    const FitCase cases[] = {
        { "100 % on a large screen", 1.0, { 0, 0, 1920, 1080 }, openboxFrameOfFitTest, { 600, 640 } },
        { "50 %", 0.5, { 0, 0, 1920, 1080 }, openboxFrameOfFitTest, { 300, 320 } },
        // 1200 x 1280 would reach past the screen's bottom.
        { "200 % on 1920 x 1080", 2.0, { 0, 0, 1920, 1080 }, openboxFrameOfFitTest, { 969, 1034 } },
        { "200 % beside a 200 px bottom dock", 2.0, { 0, 0, 1920, 880 }, fluxboxFrameOfFitTest, { 775, 827 } },
        { "200 % beside a 200 px top dock", 2.0, { 0, 200, 1920, 880 }, fluxboxFrameOfFitTest, { 775, 827 } },
        { "200 % without a frame", 2.0, { 0, 0, 1280, 1024 }, {}, { 937, 1000 } },
        { "200 % on a narrow screen, by its width", 2.0, { 0, 0, 800, 1280 }, openboxFrameOfFitTest, { 774, 825 } },
        { "150 % that fits as it is", 1.5, { 0, 0, 1280, 1024 }, openboxFrameOfFitTest, { 900, 960 } },
        { "no work area known", 2.0, {}, openboxFrameOfFitTest, { 1200, 1280 } },
        { "a work area smaller than the frame", 2.0, { 0, 0, 40, 30 }, openboxFrameOfFitTest, { 1200, 1280 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto scale = dialogfit::scaleToFit (preferencesOfFitTest, c.zoom, c.frame, c.workArea);
        EXPECT_LE (scale, c.zoom);
        // Truncated to whole pixels, as the dialog's content is.
        const juce::Point<int> size (static_cast<int> (preferencesOfFitTest.x * scale),
                                     static_cast<int> (preferencesOfFitTest.y * scale));
        EXPECT_EQ (size, c.size);

        const auto room = c.workArea.reduced (dialogfit::edgeMargin);
        if (room.getWidth() <= c.frame.getLeftAndRight() || room.getHeight() <= c.frame.getTopAndBottom())
            continue;
        const auto over = editorOfFitTest (c.workArea);
        const auto placed = dialogfit::placeOver (juce::Rectangle<int> (size.x, size.y), over, c.frame, c.workArea);
        EXPECT_EQ (placed.getWidth(), size.x);
        EXPECT_TRUE (room.contains (c.frame.addedTo (placed))) << placed.toString();
        // Centred over the editor as far as the room allows.
        EXPECT_EQ (placed.getCentreX(), over.getCentreX());

        // Rounded at a float's scale, as JUCE sizes an alert's window.
        const auto alertScale = static_cast<float> (scale);
        const juce::Rectangle<int> alert (juce::roundToInt (preferencesOfFitTest.x * alertScale),
                                          juce::roundToInt (preferencesOfFitTest.y * alertScale));
        const auto alertPlaced = dialogfit::placeOver (alert, over, c.frame, c.workArea);
        EXPECT_TRUE (room.contains (c.frame.addedTo (alertPlaced))) << "an alert at " << alertPlaced.toString();
    }
}

TEST (DialogFitTest, StandsCentredOverTheEditorMovedOnlyAsFarAsItsFrameMustToStayInside)
{
    const juce::Rectangle<int> workArea (0, 0, 1280, 1024);
    const juce::Rectangle<int> dialog (340, 96);
    struct Case
    {
        const char* what;
        juce::Rectangle<int> over;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { "over an editor in the middle", { 244, 320, 792, 384 }, { 470, 464, 340, 96 } },
        { "over an editor at the top left corner", { 0, 0, 200, 100 }, { 13, 33, 340, 96 } },
        { "over an editor past the bottom right corner", { 1200, 1000, 400, 300 }, { 927, 915, 340, 96 } },
        { "without an editor, on the work area's middle", {}, { 470, 464, 340, 96 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (dialogfit::placeOver (dialog, c.over, openboxFrameOfFitTest, workArea), c.expected);
    }
}
