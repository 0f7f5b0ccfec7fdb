/*
 * Tests TextDisplay in two settings. The paint tests render it into an image without a window and
 * look for red text pixels, or ask its scroll bar for positions. The editing tests open a window,
 * put the display into its editor state, type, and then end the edit by Return, Escape or an
 * outside click. A recording listener shows which of these endings report a change and what state
 * the display is in by then.
 */
#include "framework/ui/text/TextDisplay.h"

#include "framework/ui/resources/FontHolder.h"
#include "support/UiTest.h"

#include <memory>
#include <vector>

namespace
{
// Pure red, so that isInk can tell text from the rest of the picture.
const juce::Colour ink { 0xffff0000 };
const juce::String longText = "Tape echoes repeat what they hear, a little darker each time round, "
                              "until the hiss of the tape is all that is left of them. ";

// The limits leave room for blended glyph edges but drop the faintest ones, so measured bounds can
// be slightly smaller than the glyphs; the tests allow a few pixels for that.
bool isInk (juce::Colour colour)
{
    return colour.getAlpha() > 100 && colour.getRed() > 150 && colour.getGreen() < 100 && colour.getBlue() < 100;
}

// The columns and rows holding text pixels, as a rectangle (empty when none).
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // The first ink pixel starts the rectangle and later ones stretch it: pixels at (3, 5) and (7,
    // 6) give x 3, y 5, width 5, height 2.
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isInk (image.getPixelAt (x, y)))
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

struct TextDisplayRecorder : TextDisplay::Listener
{
    // The state is sampled during the call, because afterwards a test could not tell whether the
    // editor closed before or after the listener was told. Passing false to isCurrentlyModal looks
    // through the whole modal stack, not just its top.
    void textDisplayChanged (TextDisplay* display, const juce::String& newText) override
    {
        texts.push_back (newText);
        editorGoneWhenTold = display->getEditor() == nullptr && ! display->isCurrentlyModal (false);
    }

    std::vector<juce::String> texts;
    bool editorGoneWhenTold = false;
};

class TextDisplayPaint : public UiTest
{
protected:
    TextDisplayPaint()
    {
        display.setTextColour (ink);
        display.setBounds (0, 0, 200, 60);
    }

    // The display is 60 px high, so the count decides whether the text overflows: 2 lines fit, 40
    // do not.
    void fillWithLines (int lines)
    {
        juce::String text;
        for (int i = 0; i < lines; ++i)
            text << "Line " << i << "\n";
        display.setText (text);
    }

    TextDisplay display;
};
}

TEST_F (TextDisplayPaint, EmptySingleLineTextShowsTheEmptyTextInTheTextColourInItsBand)
{
    display.setTextWhenEmpty ("None");

    const auto area = display.getTextArea();
    const auto image = paint (display);
    const auto bounds = inkBounds (image);

    ASSERT_FALSE (bounds.isEmpty());
    // Glyphs may reach slightly above or below the text area, hence the 2 px allowed vertically;
    // sideways there is no allowance.
    EXPECT_TRUE (area.expanded (0, 2).contains (bounds)) << bounds.toString() << " outside " << area.toString();
    EXPECT_NEAR (bounds.getX(), 4, 2);
    const auto width = FontHolder::getInstance()->getRegularFont().getStringWidthFloat ("None");
    EXPECT_NEAR (bounds.getWidth(), width, 3.0f);

    // Real text must replace the placeholder, which shows as wider ink.
    display.setText ("Something longer");
    EXPECT_GT (inkBounds (paint (display)).getWidth(), bounds.getWidth());
}

TEST_F (TextDisplayPaint, MultiLineTextThatFitsHasNoScrollBar)
{
    display.setMultiLine (true);
    fillWithLines (2);

    EXPECT_EQ (display.getScrollBar(), nullptr);
}

TEST_F (TextDisplayPaint, OverflowingTextGetsAScrollBarAndWrapsLeftOfIt)
{
    display.setMultiLine (true);
    display.setText (longText + longText);

    auto* bar = display.getScrollBar();
    ASSERT_NE (bar, nullptr);
    const auto area = display.getTextArea();
    // The bar takes the look and feel's default width, but never more than the text area has.
    const auto barWidth = juce::jmin (area.getWidth(), display.getLookAndFeel().getDefaultScrollbarWidth());
    EXPECT_EQ (bar->getBounds(),
               juce::Rectangle<int> (area.getRight() - barWidth, area.getY(), barWidth, area.getHeight()));
    EXPECT_TRUE (bar->isVisible());
    // The visible range is as long as the area is high, and the limit lies past its bottom, so
    // there is something to scroll to.
    EXPECT_DOUBLE_EQ (bar->getCurrentRange().getLength(), area.getHeight());
    EXPECT_GT (bar->getMaximumRangeLimit(), area.getBottom());

    // Ink ending left of the bar shows that the text was wrapped to the narrower width, not just
    // covered by the bar.
    EXPECT_LT (inkBounds (paint (display)).getRight(), bar->getX());

    // Text that fits again takes the bar away, so the pointer fetched above must not be used from
    // here on.
    display.setText ("Short");
    EXPECT_EQ (display.getScrollBar(), nullptr);
}

TEST_F (TextDisplayPaint, WithoutScrollBarsTheTextOverflowsUnscrolled)
{
    display.setMultiLine (true);
    display.setScrollBarAllowed (false);
    display.setText (longText + longText);

    EXPECT_EQ (display.getScrollBar(), nullptr);
    // With no bar the lines run on to the lower edge: ink must reach row 56 of 60 or beyond.
    EXPECT_GE (inkBounds (paint (display)).getBottom(), display.getHeight() - 4);
}

TEST_F (TextDisplayPaint, WheelScrollsAtLeastOneStepAgainstItsDirection)
{
    display.setMultiLine (true);
    fillWithLines (40);
    auto* bar = display.getScrollBar();
    ASSERT_NE (bar, nullptr);
    juce::MouseWheelDetails wheel {};

    // A tiny delta still moves one full step of 16; a negative delta scrolls down.
    wheel.deltaY = -0.01f;
    display.mouseWheelMove (mouseEvent (display, { 50.0f, 20.0f }), wheel);
    EXPECT_DOUBLE_EQ (bar->getCurrentRangeStart(), 16.0);

    // Half a unit adds four steps to the one already made, from 16 to 80.
    wheel.deltaY = -0.5f;
    display.mouseWheelMove (mouseEvent (display, { 50.0f, 20.0f }), wheel);
    EXPECT_DOUBLE_EQ (bar->getCurrentRangeStart(), 16.0 * 5);

    // The opposite sign goes back by one step, from 80 to 64.
    wheel.deltaY = 0.01f;
    display.mouseWheelMove (mouseEvent (display, { 50.0f, 20.0f }), wheel);
    EXPECT_DOUBLE_EQ (bar->getCurrentRangeStart(), 16.0 * 4);
}

TEST_F (TextDisplayPaint, WheelWithoutScrollBarIsIgnoredAndNotPassedOn)
{
    // Counts wheel events that reach the parent. A plain JUCE component hands unhandled wheel
    // events upwards, so a count of 0 shows that the display keeps them.
    struct Parent : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    } parent;
    parent.addAndMakeVisible (display);
    display.setText ("One line");
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;

    display.mouseWheelMove (mouseEvent (display, { 50.0f, 20.0f }), wheel);

    EXPECT_EQ (parent.wheels, 0);
}

TEST_F (TextDisplayPaint, ScreenshotOfItsStates)
{
    if (! screenshotsWanted())
        GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";

    juce::Component board;
    board.setSize (460, 220);
    TextDisplay single, empty, scrolled, edited;
    single.setText ("A single line of text that is too long to show whole");
    empty.setTextWhenEmpty ("None");
    scrolled.setMultiLine (true);
    scrolled.setText (longText + longText + longText);
    edited.setText ("Being edited");
    int y = 10;
    for (auto* shown : { &single, &empty, &scrolled, &edited })
    {
        shown->setBackgroundColour (juce::Colour (0xffe8e8e8));
        shown->setBounds (10, y, 220, shown == &scrolled ? 90 : 26);
        board.addAndMakeVisible (*shown);
        // Each display starts 10 px below the one before, giving tops of 10, 46, 82 and 182; the
        // last ends at 208, inside the board's 220.
        y = shown->getBottom() + 10;
    }
    edited.showEditor();
    // The editor selects its text once the posted message arrives.
    EXPECT_TRUE (pumpUntil ([&edited] { return ! edited.getEditor()->getHighlightedRegion().isEmpty(); }));

    // Twice the board's size to match the scale of 2 below, giving 920 by 440 pixels.
    juce::Image image (juce::Image::ARGB, board.getWidth() * 2, board.getHeight() * 2, true);
    {
        // The graphics context lives only in this block, so drawing is over before the image is
        // saved.
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff9a9a9a));
        g.addTransform (juce::AffineTransform::scale (2.0f));
        board.paintEntireComponent (g, true);
    }
    saveScreenshot (image, "text-display");
    // Ends the edit before the local displays and the board are destroyed.
    edited.hideEditor (false);
}

class TextDisplayEditing : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;

        content.setSize (300, 100);
        // Held by pointer so that a test can delete the display in the middle of a callback.
        display = std::make_unique<TextDisplay>();
        display->setBounds (10, 10, 200, 26);
        display->setText ("Old");
        display->addListener (&recorder);
        content.addAndMakeVisible (*display);
        outside.setBounds (10, 60, 200, 30);
        content.addAndMakeVisible (outside);
        openWindow (content);
    }

    void TearDown() override
    {
        // The display goes while the window is still open, before the base tears down. After a
        // test that deleted it, this does nothing.
        display.reset();
        UiWindowTest::TearDown();
    }

    // Waits for the selection because the tests insert text right afterwards, which then replaces
    // the old text instead of adding to it. The length of 3 is that of "Old", so the text from
    // SetUp must still be in place.
    void startEditing()
    {
        display->showEditor();
        ASSERT_NE (display->getEditor(), nullptr);
        ASSERT_TRUE (focus (*display->getEditor()));
        // The whole text is selected once the editor has settled.
        ASSERT_TRUE (pumpUntil ([this] { return display->getEditor()->getHighlightedRegion().getLength() == 3; }));
    }

    // Closing may need messages to be handled, so this pumps them. The null test comes first, as a
    // listener may have deleted the display by then.
    bool editorClosed()
    {
        return pumpUntil ([this] { return display == nullptr || display->getEditor() == nullptr; });
    }

    juce::Component content, outside;
    std::unique_ptr<TextDisplay> display;
    TextDisplayRecorder recorder;
};

TEST_F (TextDisplayEditing, ReturnWithoutAChangeTellsNobody)
{
    startEditing();
    EXPECT_TRUE (display->isCurrentlyModal (false));

    pressKey (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_TRUE (editorClosed());
    EXPECT_FALSE (display->isCurrentlyModal (false));
    EXPECT_TRUE (recorder.texts.empty());
    EXPECT_EQ (display->getText(), "Old");
}

TEST_F (TextDisplayEditing, ReturnAfterAChangeTellsOnceWithTheEditorAlreadyGone)
{
    startEditing();
    display->getEditor()->insertTextAtCaret ("New");

    pressKey (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_TRUE (editorClosed());
    EXPECT_EQ (recorder.texts, std::vector<juce::String> { "New" });
    EXPECT_TRUE (recorder.editorGoneWhenTold);
    EXPECT_EQ (display->getText(), "New");
}

TEST_F (TextDisplayEditing, EscapeKeepsTheOldTextAndTellsNobody)
{
    startEditing();
    display->getEditor()->insertTextAtCaret ("New");

    pressKey (juce::KeyPress (juce::KeyPress::escapeKey));

    EXPECT_TRUE (editorClosed());
    EXPECT_TRUE (recorder.texts.empty());
    EXPECT_EQ (display->getText(), "Old");
}

TEST_F (TextDisplayEditing, ClickOutsideCommits)
{
    startEditing();
    display->getEditor()->insertTextAtCaret ("Elsewhere");

    // Lies in the outside component, which covers y 60 to 90, and well below the display, which
    // ends at 36.
    click ({ 50.0f, 70.0f });

    EXPECT_TRUE (editorClosed());
    EXPECT_EQ (recorder.texts, std::vector<juce::String> { "Elsewhere" });
}

TEST_F (TextDisplayEditing, ListenerMayDeleteTheDisplay)
{
    // Refers to the fixture's own pointer, so its reset destroys the display while that display is
    // still calling its listeners.
    struct Deleter : TextDisplay::Listener
    {
        explicit Deleter (std::unique_ptr<TextDisplay>& displayOwner)
            : owner (displayOwner)
        {
        }

        void textDisplayChanged (TextDisplay*, const juce::String& newText) override
        {
            // Copied before the reset, since the reference might point into the display.
            seen = newText;
            owner.reset();
        }
        std::unique_ptr<TextDisplay>& owner;
        juce::String seen;
    } deleter { display };
    // The deleter goes ahead of the recorder, so the recorder is the listener that must no longer
    // be called once the display is gone.
    display->removeListener (&recorder);
    display->addListener (&deleter);
    display->addListener (&recorder);

    startEditing();
    display->getEditor()->insertTextAtCaret ("Gone");
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));

    // Under AddressSanitizer any touch of the freed display fails here.
    EXPECT_TRUE (pumpUntil ([this] { return display == nullptr; }));
    EXPECT_EQ (deleter.seen, "Gone");
    EXPECT_TRUE (recorder.texts.empty());
}
