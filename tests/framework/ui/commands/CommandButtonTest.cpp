/*
 * Drives command buttons with mouse, pen and key events and checks what they send and what they
 * draw. The fixture hands the spy to the builder as part of its context and attaches the button
 * through that builder, so a press ends up as an id and argument pair in the spy's list. Tests
 * about pointers go through an opened window, while those about Return and the drawings call the
 * button directly.
 */
#include "framework/ui/commands/PartsetOpen.h"
#include "framework/ui/commands/PartsetSave.h"
#include "framework/ui/commands/SvgCommandButton.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/widgets/WidgetBuilder.h"
#include "support/UiTest.h"
#include "tests/framework/ui/commands/SpyCommandHandler.h"

#include <memory>

namespace
{
using Commands = std::vector<std::pair<int, int>>;

// One flat colour, so that a single pixel read back from the painted button tells which drawing
// was used.
std::shared_ptr<juce::Drawable> square (juce::Colour colour)
{
    auto drawing = std::make_shared<juce::DrawableRectangle>();
    drawing->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (10.0f, 10.0f)));
    drawing->setFill (colour);
    return drawing;
}

// A next-preset button wired as the editor's builder wires it, 30 by 30
// with the top bar's insets: its image area is (3, 5, 24, 20).
class CommandButtonTest : public UiWindowTest
{
protected:
    CommandButtonTest()
    {
        builder.setContext (nullptr, nullptr, nullptr, nullptr, nullptr, &spy, nullptr, nullptr, nullptr);
        builder.attachWidget (nullptr, &button, 1002, {}, 0, 0, true);
        button.setSize (30, 30);
        button.setImageInsets (5, 3, 5, 3);
    }

    // Declared first and so destroyed last: the builder is given the spy's address, and the button
    // is attached through the builder.
    SpyCommandHandler spy;
    WidgetBuilder builder;
    SvgCommandButton button;
};
}

TEST_F (CommandButtonTest, ImageAreaTakesTheInsetsAsTopRightBottomLeft)
{
    EXPECT_EQ (button.getImageArea(), juce::Rectangle<int> (3, 5, 24, 20));
    button.setImageInsets (1, 2, 3, 40);
    // The left inset of 40 is more than the width of 30, so the left edge stops at 30 and no width
    // remains for the right inset. The height is 30 - 1 - 3 = 26.
    EXPECT_EQ (button.getImageArea(), juce::Rectangle<int> (30, 1, 0, 26)) << "left is cut first";
    button.setImageInsets (25, 0, 25, 0);
    // The top inset takes 25 of the 30 rows, and the bottom one can take only the 5 left: the area
    // stays at y = 25 with no height.
    EXPECT_EQ (button.getImageArea(), juce::Rectangle<int> (0, 25, 30, 0)) << "then bottom";
}

TEST_F (CommandButtonTest, AReleaseInsideTheImageAreaWithAnyButtonSendsTheWidgetId)
{
    openWindow (button);
    mouseDown ({ 15, 15 });
    mouseUp ({ 15, 15 });
    mouseDown ({ 15, 15 }, Source::mouse, juce::ModifierKeys::rightButtonModifier);
    // The area spans x 3 to 26 and y 5 to 24, so this is its last pixel. The release need not be
    // where the press was.
    mouseUp ({ 26, 24 });
    EXPECT_EQ (spy.sent, (Commands { { 1002, 0 }, { 1002, 0 } }));
    EXPECT_FALSE (button.isDown());
}

TEST_F (CommandButtonTest, AReleaseInAnInsetMarginOrOutsideSendsNothing)
{
    openWindow (button);
    // In turn: left of x = 3, below y = 25, right of x = 27, and off the button altogether. The
    // first three are still on the button, so it is the image area that decides, not the bounds.
    for (const auto& release : { juce::Point { 1.0f, 15.0f }, { 15.0f, 27.0f }, { 27.5f, 15.0f }, { 50.0f, 15.0f } })
    {
        mouseDown ({ 15, 15 });
        EXPECT_TRUE (button.isDown());
        mouseDrag (release);
        EXPECT_TRUE (button.isDown()) << "dragging keeps the down look";
        mouseUp (release);
    }
    EXPECT_TRUE (spy.sent.empty());
}

TEST_F (CommandButtonTest, ASecondSourceCannotPressNorReleaseWhileTheFirstHolds)
{
    openWindow (button);
    mouseDown ({ 15, 15 });
    // The mouse holds the button here, so the pen's press and release must neither send nor lift
    // it. The mouse's own release then sends exactly once.
    mouseDown ({ 15, 15 }, Source::pen);
    mouseUp ({ 15, 15 }, Source::pen);
    EXPECT_TRUE (spy.sent.empty());
    EXPECT_TRUE (button.isDown());

    mouseUp ({ 15, 15 });
    EXPECT_EQ (spy.sent, (Commands { { 1002, 0 } }));
}

TEST_F (CommandButtonTest, APressClearsTheHoverUntilThePointerEntersAgain)
{
    openWindow (button);
    mouseMove ({ 15, 15 });
    EXPECT_TRUE (button.isOver());
    mouseDown ({ 15, 15 });
    mouseUp ({ 15, 15 });
    // This move stays on the button, so it brings no new enter, and the hover cleared by the press
    // stays off. Only leaving to x = 60 and coming back sets it again.
    mouseMove ({ 16, 15 });
    EXPECT_FALSE (button.isOver());
    mouseMove ({ 60, 15 });
    mouseMove ({ 15, 15 });
    EXPECT_TRUE (button.isOver());
}

TEST_F (CommandButtonTest, ReturnSendsOnlyWhileEnabled)
{
    const juce::KeyPress returnKey (juce::KeyPress::returnKey);
    // The result tells whether the key was used: a key other than Return, or Return on a disabled
    // button, is refused and adds nothing to the spy's list.
    EXPECT_TRUE (button.keyPressed (returnKey));
    EXPECT_FALSE (button.keyPressed (juce::KeyPress ('a')));
    button.setEnabled (false);
    EXPECT_FALSE (button.keyPressed (returnKey));
    EXPECT_EQ (spy.sent, (Commands { { 1002, 0 } }));
}

TEST_F (CommandButtonTest, FocusFillShowsOnlyForFocusByTab)
{
    juce::Component row;
    row.setSize (60, 30);
    juce::TextButton before ("before");
    row.addAndMakeVisible (before);
    before.setBounds (30, 0, 30, 30);
    row.addAndMakeVisible (button);
    openWindow (row);

    ASSERT_TRUE (focus (button));
    EXPECT_FALSE (button.shouldDrawFocus()) << "focus by a click or a call";
    ASSERT_TRUE (tabFocus (before, button, true));
    EXPECT_TRUE (button.shouldDrawFocus());
    // Pixel (1, 1) lies in the inset margin, where no drawing reaches, so the colour found there
    // is the focus fill's.
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (1, 1), theme::getColour (2)));
}

TEST_F (CommandButtonTest, DrawsTheDownThenOverThenNormalDrawingInTheImageArea)
{
    const auto normal = square (juce::Colours::red), down = square (juce::Colours::green);
    // The order is normal, down, over. Without an over drawing a hovered button falls back to the
    // normal one.
    button.setImages (normal, down, nullptr);
    auto image = paint (button);
    EXPECT_TRUE (coloursNear (image.getPixelAt (15, 15), juce::Colours::red));
    EXPECT_EQ (image.getPixelAt (1, 15).getAlpha(), 0) << "nothing in the insets";

    button.mouseEnter (mouseEvent (button, { 15, 15 }));
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (15, 15), juce::Colours::red)) << "no over drawing";
    button.mouseDown (mouseEvent (button, { 15, 15 }));
    EXPECT_TRUE (coloursNear (paint (button).getPixelAt (15, 15), juce::Colours::green));

    button.setImages (nullptr, nullptr, nullptr);
    EXPECT_EQ (paint (button).getPixelAt (15, 15).getAlpha(), 0);
}

TEST_F (CommandButtonTest, PartsetButtonsSendTheirOwnCommandWithThePartsetId)
{
    PartsetOpen open;
    PartsetSave save;
    for (auto* partset : std::initializer_list<CommandButtonBase*> { &open, &save })
        builder.attachWidget (nullptr, partset, builder.nextWidgetId(), {}, 0, 0, true);
    // The partset id becomes the command's argument, where the plain button sends 0.
    open.setPartsetId (7).setSize (20, 20);
    save.setPartsetId (7).setSize (20, 20);

    open.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    save.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (spy.sent, (Commands { { 1023, 7 }, { 1024, 7 } }));
}

TEST_F (CommandButtonTest, PartsetButtonsTakeTheirDrawingsInEitherForm)
{
    PartsetOpen open;
    open.setSize (10, 10);
    auto normal = square (juce::Colours::blue);
    // Handing the pointer over moves it into the button, which leaves the caller's empty.
    open.setImages (std::move (normal), nullptr, nullptr);
    EXPECT_EQ (normal, nullptr);
    EXPECT_TRUE (coloursNear (paint (open).getPixelAt (5, 5), juce::Colours::blue));

    const auto kept = square (juce::Colours::red);
    open.setImages (kept, nullptr, nullptr);
    // One owner is this test and the other the button: a pointer passed without a move is shared,
    // and the caller keeps its own.
    EXPECT_EQ (kept.use_count(), 2);
    EXPECT_TRUE (coloursNear (paint (open).getPixelAt (5, 5), juce::Colours::red));
}
