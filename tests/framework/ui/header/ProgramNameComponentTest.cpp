/*
 * Checks the program name display both as a control and as a painted pill. Wheel, click and key
 * input is turned into command pairs, which the spy handler collects in order and the tests
 * compare as a whole list, so that a surplus command fails as well as a lacking one. The painting
 * tests probe pixels of the focus line and of the shortened text, and a repaint counter shows that
 * setting the same name again costs nothing.
 */
#include "framework/ui/header/ProgramNameComponent.h"
#include "framework/ui/theme/Theme.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"
#include "tests/framework/ui/commands/SpyCommandHandler.h"

namespace
{
using Commands = std::vector<std::pair<int, int>>;

class ProgramNameTest : public UiWindowTest
{
protected:
    ProgramNameTest() { name.setSize (200, 24); }

    // Calls the component's handler directly, so no window has to be open. The braces zero the
    // fields of the details that are not set here.
    void wheelBy (float deltaX, float deltaY, juce::ModifierKeys modifiers = {})
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        name.mouseWheelMove (mouseEvent (name, { 50, 12 }, modifiers), details);
    }

    SpyCommandHandler spy;
    ProgramNameComponent name { &spy };
};

struct Wheel
{
    float deltaX, deltaY;
    bool shift;
    int expected;
};
}

TEST_F (ProgramNameTest, TheWheelStepsByTheSignOfItsDelta)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    // Without Shift the vertical delta decides, and 0 counts as positive: { -0.5, 0 } sends 1001
    // in spite of its negative horizontal part. With Shift the horizontal delta decides, so {
    // -0.5, 0.3 } sends 1002.
    for (const auto& wheel :
         { Wheel { 0.0f, 0.3f, false, 1001 }, Wheel { 0.0f, -0.3f, false, 1002 }, Wheel { -0.5f, 0.0f, false, 1001 },
           Wheel { 0.0f, 0.0f, false, 1001 }, Wheel { -0.5f, 0.3f, true, 1002 }, Wheel { 0.5f, -0.3f, true, 1001 } })
    {
        // The spy keeps adding to its list, so each case has to start with an empty one.
        spy.sent.clear();
        wheelBy (wheel.deltaX, wheel.deltaY, wheel.shift ? shift : juce::ModifierKeys());
        EXPECT_EQ (spy.sent, (Commands { { wheel.expected, 0 } }))
            << wheel.deltaX << ", " << wheel.deltaY << (wheel.shift ? " with Shift" : "");
    }
}

TEST_F (ProgramNameTest, ALeftClickInsideOrReturnBrowses)
{
    openWindow (name);
    click ({ 100, 12 });
    // This press is released at x 300, beyond the width of 200, and the next one is made with the
    // right button. Neither may browse, so the two commands expected below come from the first
    // click and the Return key.
    mouseDown ({ 100, 12 });
    mouseUp ({ 300, 12 });
    mouseDown ({ 100, 12 }, Source::mouse, juce::ModifierKeys::rightButtonModifier);
    mouseUp ({ 100, 12 });
    EXPECT_TRUE (name.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (name.keyPressed (juce::KeyPress ('b')));
    EXPECT_EQ (spy.sent, (Commands { { 1019, 0 }, { 1019, 0 } }));
}

TEST_F (ProgramNameTest, WithoutAHandlerItOnlyShows)
{
    ProgramNameComponent alone (nullptr);
    alone.setSize (100, 20);
    juce::MouseWheelDetails details {};
    alone.mouseWheelMove (mouseEvent (alone, { 5, 5 }), details);
    alone.mouseUp (mouseEvent (alone, { 5, 5 }, juce::ModifierKeys::leftButtonModifier));
    // Return is still reported as used although there is no handler to send the command to.
    EXPECT_TRUE (alone.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST_F (ProgramNameTest, TheSameNameRepaintsOnce)
{
    // JUCE ignores repaint requests of invisible components, so without this the count would stay
    // at 0.
    name.setVisible (true);
    auto& repaints = RepaintCounter::attachTo (name);
    name.setProgramName ("Slapback");
    name.setProgramName ("Slapback");
    EXPECT_EQ (repaints.count, 1);
}

TEST_F (ProgramNameTest, ALongNameIsShortenedWhileTheFocusLineKeepsItsFullWidth)
{
    juce::Component row;
    row.setSize (200, 24);
    juce::TextButton before ("before");
    row.addAndMakeVisible (before);
    before.setBounds (0, 0, 20, 24);
    name.setBounds (20, 0, 120, 24);
    row.addAndMakeVisible (name);
    name.setProgramName ("A very long preset name that cannot fit the pill");
    openWindow (row);
    // The focus has to arrive by the Tab key from the neighbouring button, and the line is only
    // looked for once that has worked.
    ASSERT_TRUE (tabFocus (before, name));

    const auto image = paint (name);
    const auto underline = theme::getColour (3);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 20), underline)) << "wider than the pill";
    EXPECT_TRUE (coloursNear (image.getPixelAt (119, 20), underline));
    EXPECT_FALSE (coloursNear (image.getPixelAt (60, 19), underline));
}

TEST_F (ProgramNameTest, ALongNameIsCutWithAnEllipsisInsideTheStraightPart)
{
    // A height of 28 gives ends with a radius of 14. The straight part is thus columns 14 to 225,
    // and the two ranges checked at the end are its first and last ten columns.
    name.setSize (240, 28);
    name.setProgramName ("A very long preset name that cannot fit the pill at all");
    const auto image = paint (name);

    // The text is light on the dark pill: the rounded ends, 14 pixels at
    // each side, stay dark, while the text reaches close to either end of
    // the straight part, the ellipsis at its right.
    const auto columnIsLit = [&image] (int x)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                return true;
        return false;
    };
    for (int x = 0; x < 14; ++x)
    {
        EXPECT_FALSE (columnIsLit (x)) << x;
        EXPECT_FALSE (columnIsLit (239 - x)) << 239 - x;
    }
    const auto litBetween = [&columnIsLit] (int from, int to)
    {
        for (int x = from; x < to; ++x)
            if (columnIsLit (x))
                return true;
        return false;
    };
    EXPECT_TRUE (litBetween (14, 24));
    EXPECT_TRUE (litBetween (216, 226));
}
