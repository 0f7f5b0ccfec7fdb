/*
 * Checks how the editor's zoom, its size in pixels and the stored factor follow one another. A
 * size set from outside gives the factor as width over 792, while a factor set directly is clamped
 * to 0.5 to 4.0 and gives a size truncated to whole pixels. The factor is kept in the processor's
 * properties, under "AppUiScale" for a standalone processor and "UiScale" otherwise, and is
 * written again when the editor closes. Tests therefore often close an editor in an inner scope
 * before reading the property. The last ones check that the resize corner scales with the zoom and
 * stays clear of the footer's indicator.
 */
#include "framework/ui/meters/MidiIndicator.h"
#include "framework/ui/widgets/Widget.h"
#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

namespace
{
class EditorZoomTest : public UiTest
{
protected:
    // Every editor writes its factor when it closes, and the preferences last
    // for the whole test process: each test starts and ends with none stored.
    EditorZoomTest() { forgetStoredFactors(); }
    ~EditorZoomTest() override { forgetStoredFactors(); }

    void forgetStoredFactors()
    {
        core.getProperties()->removeValue ("UiScale");
        core.getProperties()->removeValue ("AppUiScale");
    }

    TestProcessor core;
};

// The unzoomed panel is 792 wide, so each scale is the width divided by 792.
struct WidthCase
{
    int width;
    double scale;
};

TEST_F (EditorZoomTest, ScaleFollowsTheWidthWhileTheCanvasKeepsItsSize)
{
    TestEditor editor (core);
    // Declared after the editor, so it is destroyed first and takes itself out of the body while
    // that still exists.
    juce::Component child;
    child.setBounds (10, 10, 20, 20);
    editor.getBodyComponent()->addAndMakeVisible (child);

    for (const auto& c : { WidthCase { 396, 0.5 }, WidthCase { 792, 1.0 }, WidthCase { 871, 871.0 / 792.0 },
                           WidthCase { 1188, 1.5 }, WidthCase { 3168, 4.0 } })
    {
        SCOPED_TRACE (c.width);
        // The height is an integer division: 871 * 384 / 792 gives 422, the fraction dropped.
        editor.setSize (c.width, c.width * 384 / 792);
        EXPECT_DOUBLE_EQ (editor.getScale(), c.scale);
        // The zoom is a transform on the content, so the bounds inside it stay 792 x 384 at every
        // size.
        EXPECT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
        EXPECT_EQ (editor.getBodyComponent()->getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
        // Knobs and image panels choose their pictures by this figure.
        EXPECT_NEAR (juce::Component::getApproximateScaleFactorForComponent (&child), c.scale, 1e-6);
        EXPECT_NEAR (core.getProperties()->getDoubleValue ("UiScale"), c.scale, 1e-9);
        // The canvas maps its far corner onto the editor's.
        const auto corner = editor.getLocalPoint (&editor.getContent(), juce::Point<float> (792.0f, 384.0f));
        EXPECT_NEAR (corner.x, 792.0 * c.scale, 1e-3);
    }
}

TEST_F (EditorZoomTest, ASetFactorSizesTheEditorAndIsKeptToTheDigit)
{
    TestEditor editor (core);
    struct Case
    {
        double factor;
        int width;
        int height;
        double kept;
    };
    // Factor 1.1 gives 871.2 x 422.4, truncated to 871 x 422, while 0.1 and 9.0 are clamped to 0.5
    // and 4.0 before they size the editor.
    for (const auto& c : { Case { 0.5, 396, 192, 0.5 }, Case { 1.0, 792, 384, 1.0 }, Case { 1.1, 871, 422, 1.1 },
                           Case { 1.2, 950, 460, 1.2 }, Case { 2.0, 1584, 768, 2.0 }, Case { 0.1, 396, 192, 0.5 },
                           Case { 9.0, 3168, 1536, 4.0 } })
    {
        SCOPED_TRACE (c.factor);
        editor.setScale (c.factor);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        // Compared exactly: a factor read back from the truncated width would be 871 / 792, about
        // 1.0997, and not the 1.1 that was set.
        EXPECT_EQ (editor.getScale(), c.kept);
        EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), c.kept);
    }

    // The loop leaves the editor at 4.0, so the reset has a real change to make.
    editor.resetToDefaultSize();
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 792, 384));
    EXPECT_DOUBLE_EQ (editor.getScale(), 1.0);
}

// A stored factor comes back and is stored again as it was, not as the
// width it gives, truncated to whole pixels, reads back: through a hold
// (the window manager taking the window in), the size from outside that
// is its own, and closing.
TEST_F (EditorZoomTest, AStoredFactorIsStoredAgainToTheDigit)
{
    // None of these gives a whole width (0.7 * 792 is 554.4), so a factor worked out again from
    // the pixels would show as a difference.
    for (const auto factor : { 1.1, 1.2, 1.3, 0.7, 1.9 })
    {
        SCOPED_TRACE (factor);
        core.getProperties()->setValue ("UiScale", factor);
        {
            TestEditor editor (core);
            editor.holdStoredScale (true);
            editor.restoreUiScale();
            editor.setSize (editor.getWidth(), editor.getHeight());
            editor.holdStoredScale (false);
            EXPECT_EQ (editor.getScale(), factor);
            EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), factor);
            const auto size = EditorBase::sizeAtScale (factor);
            // The hold is over by now, so a size from outside may be stored again; this one is the
            // factor's own truncated size and must leave the exact factor in place for closing to
            // write.
            editor.setSize (size.x, size.y);
        }
        EXPECT_EQ (core.getProperties()->getDoubleValue ("UiScale"), factor);
    }
}

TEST_F (EditorZoomTest, TheStoredFactorIsRestoredClamped)
{
    struct Case
    {
        juce::var stored;
        int width;
    };
    // A void value stands for no stored factor and opens at 792, as does text that is no usable
    // number. 0.1 and 9.0 open at the limits, 0.5 * 792 = 396 and 4.0 * 792 = 3168.
    for (const auto& c :
         { Case { {}, 792 }, Case { 1.5, 1188 }, Case { 0.1, 396 }, Case { 9.0, 3168 }, Case { "nan", 792 } })
    {
        SCOPED_TRACE (c.stored.toString());
        if (c.stored.isVoid())
            core.getProperties()->removeValue ("UiScale");
        else
            core.getProperties()->setValue ("UiScale", c.stored);
        TestEditor editor (core);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.width * 384 / 792);
    }
}

// Every start restores what the last one stored: a width taken by dragging
// the corner comes back as it was, not a pixel less each time.
TEST_F (EditorZoomTest, AStoredWidthComesBackTheSameAtEveryRestart)
{
    TestEditor editor (core);
    // Every whole width from factor 0.5 to 4.0 is tried, since a rounding error in width / 792 *
    // 792 may lose a pixel at some widths and not at others.
    for (int width = 396; width <= 3168; ++width)
    {
        editor.setSize (width, width * 384 / 792);
        const auto stored = core.getProperties()->getValue ("UiScale");
        // Moves the editor off the width, so that the restore has to bring it back. This resize
        // stores a factor of its own, which is why the earlier one is saved first and put back
        // after.
        editor.setSize (792, 384);
        core.getProperties()->setValue ("UiScale", stored);
        editor.restoreUiScale();
        ASSERT_EQ (editor.getWidth(), width);
        ASSERT_EQ (editor.getHeight(), width * 384 / 792);
    }
}

TEST_F (EditorZoomTest, TheFactorIsWrittenOnceMoreWhenTheEditorCloses)
{
    {
        TestEditor editor (core);
        // Changes the factor but neither the editor's size nor the stored value, so the 2.0 read
        // after the scope can only come from closing.
        editor.setScaleTransformOnly (2.0);
        EXPECT_EQ (editor.getWidth(), 792);
        EXPECT_DOUBLE_EQ (core.getProperties()->getDoubleValue ("UiScale"), 1.0);
    }
    EXPECT_DOUBLE_EQ (core.getProperties()->getDoubleValue ("UiScale"), 2.0);
}

TEST_F (EditorZoomTest, StandaloneAndPlugInKeepTheirOwnFactor)
{
    // JUCE hands this type to the processors constructed next, so it is set just before the
    // standalone one is made and put back at once; otherwise later processors would count as
    // standalone too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto standalone = std::make_unique<TestProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    auto& properties = *standalone->getProperties();

    properties.setValue ("UiScale", 2.0);
    properties.removeValue ("AppUiScale");
    {
        TestEditor editor (*standalone);
        // With its own key absent the standalone editor opens at the default width and does not
        // fall back on the 2.0 under "UiScale".
        EXPECT_EQ (editor.getWidth(), 792);
        editor.setScale (1.5);
    }
    EXPECT_DOUBLE_EQ (properties.getDoubleValue ("AppUiScale"), 1.5);
    EXPECT_DOUBLE_EQ (properties.getDoubleValue ("UiScale"), 2.0);

    // The reference was obtained through the standalone processor, so it is used for the last time
    // before that is destroyed.
    properties.removeValue ("AppUiScale");
    properties.removeValue ("UiScale");
    standalone.reset();

    // The other way round: the plug-in must open at 1.5 * 792 = 1188 and leave the standalone's
    // 3.0 alone, also when it closes.
    core.getProperties()->setValue ("AppUiScale", 3.0);
    core.getProperties()->setValue ("UiScale", 1.5);
    {
        TestEditor plugIn (core);
        EXPECT_EQ (plugIn.getWidth(), 1188);
        plugIn.setScale (2.0);
    }
    EXPECT_DOUBLE_EQ (core.getProperties()->getDoubleValue ("AppUiScale"), 3.0);
}

// Looks through the editor's direct children only and returns null when none is a resize corner,
// so callers assert on the result first.
juce::Component* findResizeCorner (EditorBase& editor)
{
    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            return child;
    return nullptr;
}

TEST_F (EditorZoomTest, TheResizeCornerZoomsInTheBottomRightCorner)
{
    TestEditor editor (core);
    auto* corner = findResizeCorner (editor);
    ASSERT_NE (corner, nullptr);
    struct Case
    {
        double factor;
        juce::Rectangle<int> bounds;
    };
    // The corner is a square of 12 times the factor, flush with the bottom right: at 1.5 the
    // editor is 1188 x 576 and the square 18, which puts it at 1170, 558.
    for (const auto& c : { Case { 0.5, { 390, 186, 6, 6 } }, Case { 1.0, { 780, 372, 12, 12 } },
                           Case { 1.5, { 1170, 558, 18, 18 } }, Case { 2.0, { 1560, 744, 24, 24 } } })
    {
        SCOPED_TRACE (c.factor);
        editor.setScale (c.factor);
        EXPECT_EQ (corner->getBounds(), c.bounds);
    }
}

TEST_F (EditorZoomTest, AtHalfSizeTheResizeCornerLeavesTheMidiIndicatorUncovered)
{
    TestEditor editor (core);
    editor.setScale (0.5);
    auto* corner = findResizeCorner (editor);
    ASSERT_NE (corner, nullptr);
    ASSERT_NE (editor.getFooter(), nullptr);
    juce::Component* indicator = nullptr;
    for (auto* child : editor.getFooter()->getChildren())
        if (dynamic_cast<MidiIndicator*> (child) != nullptr)
            indicator = child;
    ASSERT_NE (indicator, nullptr);

    // The indicator as the editor draws it, with the corner and without.
    const auto area = editor.getLocalArea (indicator, indicator->getLocalBounds());
    // The two pictures differ only in the corner's visibility, so a pixel that changes within the
    // indicator's area is one the corner draws over.
    const auto withCorner = paint (editor);
    corner->setVisible (false);
    const auto withoutCorner = paint (editor);
    int covered = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (withCorner.getPixelAt (x, y) != withoutCorner.getPixelAt (x, y))
                ++covered;
    EXPECT_EQ (covered, 0) << "of the indicator's " << area.getWidth() * area.getHeight() << " pixels";
}
}
