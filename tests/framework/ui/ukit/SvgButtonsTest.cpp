/*
 * Checks the colours, opacity and placement of the icons that the SVG push, toggle and radio
 * buttons draw. Most tests build a button, give it a size, bring it into a mouse state through its
 * own handlers and read pixels from a painted image. The tint table feeds one parameterised test:
 * make() builds the button that a row describes, and the fixture's helpers do the rest. The size
 * has to be set before the mouse state, since the simulated mouse position is the centre of the
 * button's bounds.
 */
#include "framework/ui/ukit/SvgPushButton.h"
#include "framework/ui/ukit/SvgRadioButton.h"
#include "framework/ui/ukit/SvgToggleButton.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

#include <memory>
#include <optional>
#include <ostream>

// The drawn look of the SVG buttons, read from pixels. "remove.svg" is a
// bar across the middle, so the centre of a 48 × 48 button is ink.
namespace
{
const juce::String bar = "framework/remove.svg";

class SvgButtons : public UiTest
{
protected:
    static void setSize (juce::Component& button) { button.setSize (48, 48); }

    // Puts the button in a mouse state by its own handlers.
    static void putInState (ukit::Button& button, int state)
    {
        // At 48 × 48 this is (24, 24), the same point that centreOf() reads.
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        // Pressed includes entering: state 2 sends mouseEnter first and then mouseDown, state 1
        // only the former, and state 0 neither.
        if (state >= ukit::Button::over)
            button.mouseEnter (mouseEvent (button, centre));
        if (state == ukit::Button::down)
            button.mouseDown (mouseEvent (button, centre, juce::ModifierKeys::leftButtonModifier));
    }

    static juce::Colour centreOf (ukit::Button& button) { return paint (button).getPixelAt (24, 24); }

    // True when no pixel has any opacity; the search ends at the first one that does. An image
    // without pixels counts as blank.
    static bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! image.getPixelAt (x, y).isTransparent())
                    return false;
        return true;
    }
};

enum class Kind
{
    push,
    toggleOff,
    toggleOn,
    radio,
    radioSelected
};

// One row of the tint table. An absent colour leaves the choice to the button's default; the radio
// kinds ignore both colours, because make() does not pass them on.
struct Tint
{
    Kind kind;
    // Push buttons read the pair as normal and highlight, toggles as on and off, so a toggleOff
    // row puts its own colour second.
    std::optional<juce::Colour> first, second; // normal and highlight, or on and off
    int state;
    juce::Colour expected;
};

// GoogleTest prints a parameter through this operator, which makes a failing row recognisable by
// its kind, state and expected colour.
std::ostream& operator<< (std::ostream& stream, const Tint& tint)
{
    return stream << "kind " << int (tint.kind) << " state " << tint.state << " expects "
                  << tint.expected.toDisplayString (true);
}

// Builds the button of a row with its toggle or selection already set, without notifying. Size and
// mouse state are left to the caller.
std::unique_ptr<ukit::Button> make (const Tint& tint)
{
    switch (tint.kind)
    {
        case Kind::push: return std::make_unique<ukit::SvgPushButton> (bar, tint.first, tint.second);
        case Kind::toggleOff:
        case Kind::toggleOn:
        {
            auto toggle = std::make_unique<ukit::SvgToggleButton> (bar, tint.first, tint.second);
            toggle->setState (tint.kind == Kind::toggleOn, false);
            return toggle;
        }
        case Kind::radio:
        case Kind::radioSelected:
        {
            auto radio = std::make_unique<ukit::SvgRadioButton> (1, 1, bar);
            if (tint.kind == Kind::radioSelected)
                radio->select (false);
            return radio;
        }
    }
    // Each enumerator returns from the switch; this line serves values outside the enumeration.
    return nullptr;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SvgTints : public SvgButtons, public testing::WithParamInterface<Tint>
{
};

// A middle value, so that steps of 8 or 32 in either direction stay clear of the clamping at 0 and
// 255.
const juce::Colour grey { 0xff808080 };
} // namespace

TEST_P (SvgTints, IconTakesTheColourOfItsState)
{
    const auto& tint = GetParam();
    auto button = make (tint);
    setSize (*button);
    putInState (*button, tint.state);
    // Stops before the colour check if the handlers did not lead to the wanted state, so a wrong
    // colour is not blamed on the tint.
    ASSERT_EQ (button->getState(), tint.state);
    EXPECT_TRUE (coloursNear (centreOf (*button), tint.expected));
}

// The steps apply to each channel and clamp. Darkening 10407f by 32 (hex 20) gives 00205f, as 10 −
// 20 stops at 0; lightening fcfcfc by 8 gives ffffff. A highlight colour that is given replaces
// the darkening and is drawn as it stands. An unselected radio takes one theme colour at rest and
// another for both over and pressed, while a selected one keeps its colour under the mouse.
INSTANTIATE_TEST_SUITE_P (
    Tints, SvgTints,
    testing::Values (
        // White icons darken by 32 under the mouse and pressed.
        Tint { Kind::push, {}, {}, 0, juce::Colour (0xffffffff) },
        Tint { Kind::push, {}, {}, 1, juce::Colour (0xffdfdfdf) },
        Tint { Kind::push, {}, {}, 2, juce::Colour (0xffdfdfdf) },
        Tint { Kind::push, grey, juce::Colour (0xff20c040), 1, juce::Colour (0xff20c040) },
        Tint { Kind::push, grey, juce::Colour (0xff20c040), 0, grey },
        Tint { Kind::push, juce::Colour (0xff10407f), {}, 2, juce::Colour (0xff00205f) },
        // Off icons lighten by 8, on icons darken by 8.
        Tint { Kind::toggleOff, {}, grey, 0, grey }, Tint { Kind::toggleOff, {}, grey, 1, juce::Colour (0xff888888) },
        Tint { Kind::toggleOff, {}, grey, 2, juce::Colour (0xff888888) },
        Tint { Kind::toggleOff, {}, juce::Colour (0xfffcfcfc), 1, juce::Colour (0xffffffff) },
        Tint { Kind::toggleOff, {}, {}, 0, theme::getColour (11) }, Tint { Kind::toggleOn, grey, {}, 0, grey },
        Tint { Kind::toggleOn, grey, {}, 1, juce::Colour (0xff787878) },
        Tint { Kind::toggleOn, {}, {}, 2, juce::Colour (0xfff7f7f7) },
        Tint { Kind::radio, {}, {}, 0, theme::getColour (11) }, Tint { Kind::radio, {}, {}, 1, theme::getColour (12) },
        Tint { Kind::radio, {}, {}, 2, theme::getColour (12) },
        Tint { Kind::radioSelected, {}, {}, 0, theme::getColour (9) },
        Tint { Kind::radioSelected, {}, {}, 1, theme::getColour (9) }));

TEST_F (SvgButtons, OnlyADisabledPushButtonDrawsAtHalfOpacity)
{
    // Half of 255 is 127.5, hence 128 with a tolerance of 1 for rounding.
    const struct
    {
        Kind kind;
        int alpha;
    } cases[] = { { Kind::push, 128 }, { Kind::toggleOff, 255 }, { Kind::toggleOn, 255 }, { Kind::radio, 255 } };

    for (const auto& c : cases)
    {
        auto button = make ({ c.kind, {}, {}, 0, {} });
        setSize (*button);
        button->setEnabled (false);
        EXPECT_NEAR (centreOf (*button).getAlpha(), c.alpha, 1) << "kind " << int (c.kind);
    }
}

TEST_F (SvgButtons, InsetLargerThanHalfTheSizeDrawsNothing)
{
    ukit::SvgPushButton button (bar);
    setSize (button);
    // 30 on both sides of a 48 pixel edge leaves 48 − 60 = −12, so there is no area to draw in.
    button.setPadding (30.0f);
    EXPECT_TRUE (isBlank (paint (button)));
}

TEST_F (SvgButtons, ImageIsFittedInsideTheInsetKeepingItsProportions)
{
    ukit::SvgPushButton button (bar);
    button.setSize (96, 48);
    // The inset leaves 84 × 36. The height limits the square drawing to 36, and centring it in 96
    // starts it at x = 30.
    button.setPadding (6.0f);
    const auto image = paint (button);
    // The square drawing becomes 36 × 36, centred: its bar (from 4 to 20 of
    // 24) runs from x = 36 to 60.
    EXPECT_TRUE (image.getPixelAt (34, 24).isTransparent());
    EXPECT_TRUE (coloursNear (image.getPixelAt (40, 24), juce::Colours::white));
    EXPECT_TRUE (coloursNear (image.getPixelAt (56, 24), juce::Colours::white));
    EXPECT_TRUE (image.getPixelAt (62, 24).isTransparent());
}

TEST_F (SvgButtons, PushButtonWithAnEmptyStateImageDrawsNothingInThatState)
{
    ukit::SvgPushButton button (bar);
    setSize (button);
    // A null image for one state is kept as such: the normal image does not stand in for it.
    button.setImage (ukit::Button::over, nullptr);
    putInState (button, ukit::Button::over);
    EXPECT_TRUE (isBlank (paint (button)));
    EXPECT_EQ (button.getImage (ukit::Button::over), nullptr);
    EXPECT_NE (button.getImage (ukit::Button::normal), nullptr);
}

TEST_F (SvgButtons, ToggleWithoutAnImageForItsStateDrawsNothing)
{
    ukit::SvgToggleButton button;
    setSize (button);
    // Only the on state gets an image. The button starts off, so the same button is blank first
    // and shows the icon once it is switched on.
    button.setImage (true, ukit::Button::normal, gfx::createIcon (bar, juce::Colours::white));
    EXPECT_TRUE (isBlank (paint (button)));
    button.setState (true, false);
    EXPECT_TRUE (coloursNear (centreOf (button), juce::Colours::white));
}

TEST_F (SvgButtons, RadioEntryBackgroundFillsTheButton)
{
    ukit::SvgRadioButton button (1, 1);
    setSize (button);
    button.setImage (false, ukit::Button::normal, nullptr, juce::Colour (0xff3050a0));
    // The corner pixel shows that the background reaches the edges, and does so even with a null
    // icon.
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (0, 0), juce::Colour (0xff3050a0)));
}

TEST_F (SvgButtons, MissingResourceThrows)
{
    EXPECT_ANY_THROW (ukit::SvgPushButton ("framework/no-such-icon.svg"));
}
