/*
 * Paints one sheet with the SVG and text buttons in their mouse, selected, disabled and focused
 * states, and saves it as a screenshot. The fixture places buttons on a board and owns them, and
 * the test fills the board row by row under captions. It then opens a window, because keyboard
 * focus needs one, and paints the board once as the base sheet. Only one button can hold the focus
 * at a time, so the cells with a focus ring are painted one by one and copied into that sheet.
 */
#include "framework/ui/components/Block.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/ukit/SvgPushButton.h"
#include "framework/ui/ukit/SvgRadioButton.h"
#include "framework/ui/ukit/SvgToggleButton.h"
#include "framework/ui/ukit/TextRadioButton.h"
#include "framework/ui/ukit/TextToggleButton.h"

#include "tests/framework/ui/ScreenshotBoard.h"

#include <memory>
#include <vector>

namespace
{
class UkitScreenshots : public ScreenshotTest
{
protected:
    // Places the button on the board and returns it by its own type, so that the caller can go on
    // setting it up.
    template <typename ButtonType>
    ButtonType& add (std::unique_ptr<ButtonType> button, juce::Rectangle<int> bounds)
    {
        // Taken before the pointer is moved into the list; the button itself stays where it is, so
        // the reference remains good.
        auto& added = *button;
        added.setBounds (bounds);
        board.addAndMakeVisible (added);
        owned.push_back (std::move (button));
        return added;
    }

    // Copies the button's cell, painted while it has the focus by Tab,
    // into the sheet.
    void shootFocused (juce::Image& sheet, ukit::Button& before, ukit::Button& focused)
    {
        // Tab has to lead from the first button straight to the second, so the caller passes
        // neighbours in Tab order. A failed ASSERT leaves only this function: the test goes on
        // with the next cell.
        ASSERT_TRUE (focus (before));
        ASSERT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::tabKey)));
        ASSERT_TRUE (focused.isShowingFocusRing());
        // The margin of 2 takes in a ring drawn around the button: a cell at (60, 350) of 40 × 40
        // becomes (58, 348) of 44 × 44 before scaling. The bounds are relative to the parent, so
        // this holds for direct children of the board.
        const auto area = (focused.getBounds().expanded (2).toFloat() * scale).toNearestInt();
        const auto image = paint (board, scale);
        juce::Graphics g (sheet);
        g.drawImage (image.getClippedImage (area), area.toFloat());
    }

    void caption (const juce::String& text, int x, int y, int width = 300)
    {
        board.addCaption (text, { x, y, width, 16 });
    }

    ScreenshotBoard board;
    // The board does not own its children. Declared after the board, this list is destroyed before
    // it, and each button takes itself off the board as it goes.
    std::vector<std::unique_ptr<juce::Component>> owned;
};

// Gives the six combinations of on/off and mouse state visibly different colours. The off greys
// run 30, 48, 60 in hex; the on colour is brightened by 0, 0.3 and 0.6, so its normal state is the
// plain theme colour.
void colourTextToggle (ukit::TextToggleButton& button)
{
    for (int state = 0; state < 3; ++state)
    {
        const auto shade = juce::uint8 (0x30 + state * 0x18);
        button.setColours (false, state, theme::getColour (7), juce::Colour::greyLevel (shade / 255.0f));
        button.setColours (true, state, theme::getColour (9), theme::getColour (2).brighter (state * 0.3f));
    }
}
} // namespace

TEST_F (UkitScreenshots, AllStates)
{
    board.setSize (620, 470);

    caption ("SVG push: normal, over, pressed, disabled; own colours", 10, 6, 600);
    for (int state = 0; state < 3; ++state)
        putInState (
            add (std::make_unique<ukit::SvgPushButton> ("framework/settings.svg"), { 10 + state * 50, 26, 40, 40 }),
            state);
    // Fourth cell of the row, after the three states at x = 10, 60 and 110.
    add (std::make_unique<ukit::SvgPushButton> ("framework/settings.svg"), { 160, 26, 40, 40 }).setEnabled (false);
    for (int state = 0; state < 3; ++state)
        putInState (add (std::make_unique<ukit::SvgPushButton> ("framework/full-add.svg", juce::Colour (0xff64b5f6),
                                                                juce::Colour (0xfff1fa8c)),
                         { 230 + state * 50, 26, 40, 40 }),
                    state);

    caption ("SVG toggle: off normal, over, pressed; on normal, over, pressed; disabled off, on", 10, 76, 600);
    // The column is on × 3 + state: off takes columns 0 to 2 and on takes 3 to 5, so on and over
    // lands at 10 + 4 × 50 = 210.
    for (int on = 0; on < 2; ++on)
        for (int state = 0; state < 3; ++state)
        {
            auto& toggle = add (std::make_unique<ukit::SvgToggleButton> ("framework/favourite.svg"),
                                { 10 + (on * 3 + state) * 50, 96, 40, 40 });
            toggle.setState (on == 1, false);
            putInState (toggle, state);
        }
    for (int on = 0; on < 2; ++on)
    {
        auto& toggle =
            add (std::make_unique<ukit::SvgToggleButton> ("framework/favourite.svg"), { 330 + on * 50, 96, 40, 40 });
        toggle.setState (on == 1, false);
        toggle.setEnabled (false);
    }

    caption ("SVG radio: unselected normal, over, pressed; selected; disabled selected; own background", 10, 146, 600);
    // These three share group 1 under different ids and stay unselected. The selected radios below
    // get groups of their own, as siblings in one group would deselect each other.
    for (int state = 0; state < 3; ++state)
        putInState (add (std::make_unique<ukit::SvgRadioButton> (1, state, "framework/list.svg"),
                         { 10 + state * 50, 166, 40, 40 }),
                    state);
    add (std::make_unique<ukit::SvgRadioButton> (2, 1, "framework/grid.svg"), { 160, 166, 40, 40 }).select (false);
    auto& disabledRadio =
        add (std::make_unique<ukit::SvgRadioButton> (3, 1, "framework/grid.svg"), { 210, 166, 40, 40 });
    disabledRadio.select (false);
    disabledRadio.setEnabled (false);
    auto& backed = add (std::make_unique<ukit::SvgRadioButton> (4, 1), { 280, 166, 40, 40 });
    // Only the selected normal state gets an icon and a background, which is why this button is
    // selected next.
    backed.setImage (true, 0, gfx::createIcon ("framework/grid.svg", theme::getColour (9)), theme::getColour (2));
    backed.select (false);

    caption ("Text toggle: off normal, over, pressed; on normal, over, pressed", 10, 216, 600);
    for (int on = 0; on < 2; ++on)
        for (int state = 0; state < 3; ++state)
        {
            auto& toggle = add (std::make_unique<ukit::TextToggleButton> ("Synced", "Free"),
                                { 10 + (on * 3 + state) * 80, 236, 74, 28 });
            colourTextToggle (toggle);
            toggle.setState (on == 1, false);
            putInState (toggle, state);
        }

    caption ("Text radio: unselected, selected, disabled, disabled selected", 10, 274, 600);
    const char* const names[] = { "Linear", "Stepped", "Off", "Snap" };
    // The index carries both properties: odd ones are selected and those from 2 up are disabled.
    // The four columns thus follow the order in the caption. Groups 5 to 8 keep the two selected
    // ones apart.
    for (int i = 0; i < 4; ++i)
    {
        // The width of 10 is a placeholder that resizeToFit replaces with the caption's width.
        auto& radio = add (std::make_unique<ukit::TextRadioButton> (names[i], 5 + i, 1), { 10 + i * 120, 294, 10, 24 });
        radio.resizeToFit();
        if (i % 2 == 1)
            radio.select (false);
        radio.setEnabled (i < 2);
    }

    caption ("Focus by Tab: SVG push, SVG toggle, SVG radio, text toggle, text radio", 10, 330, 600);
    // Not shown with a ring itself: it holds the focus first so that Tab can move on to the next
    // button.
    auto& pushBefore = add (std::make_unique<ukit::SvgPushButton> ("framework/add.svg"), { 10, 350, 40, 40 });
    auto& pushFocused = add (std::make_unique<ukit::SvgPushButton> ("framework/add.svg"), { 60, 350, 40, 40 });
    auto& toggleFocused =
        add (std::make_unique<ukit::SvgToggleButton> ("framework/favourite.svg"), { 110, 350, 40, 40 });
    auto& radioFocused =
        add (std::make_unique<ukit::SvgRadioButton> (9, 1, "framework/list.svg"), { 160, 350, 40, 40 });
    auto& textFocused = add (std::make_unique<ukit::TextToggleButton> ("Synced", "Free"), { 210, 356, 74, 28 });
    colourTextToggle (textFocused);
    auto& radioTextFocused = add (std::make_unique<ukit::TextRadioButton> ("Stepped", 10, 1), { 300, 358, 10, 24 });
    radioTextFocused.resizeToFit();
    radioTextFocused.select (false);
    auto& clicked = add (std::make_unique<ukit::SvgPushButton> ("framework/add.svg"), { 260, 422, 40, 40 });

    caption ("Block: a panel behind a button; focused by a click: no ring", 10, 400, 600);
    auto& block = add (std::make_unique<components::Block> (juce::Colour (0xff303a4a)), { 10, 420, 200, 44 });
    // A child of the block and not of the board, so its bounds count from the block's corner: 2
    // pixels are left above and below in a height of 44. It is owned by the test body and lives
    // until the sheet is saved.
    auto blockButton = std::make_unique<ukit::SvgPushButton> ("framework/close.svg");
    blockButton->setBounds (160, 2, 40, 40);
    block.addAndMakeVisible (*blockButton);

    openWindow (board);
    click (clicked.getBounds().getCentre().toFloat());
    // Focus may arrive only after messages have been handled, so wait for it; otherwise the check
    // for no ring could pass before the button has the focus at all.
    ASSERT_TRUE (pumpUntil ([&clicked] { return clicked.hasKeyboardFocus (false); }));
    ASSERT_FALSE (clicked.isShowingFocusRing());
    // Painted while the clicked button has the focus without a ring, so the base sheet shows that
    // case. The Tab cells are laid over it afterwards.
    auto sheet = paint (board, scale);

    // The button focused in one call is the starting point of the next, so these calls follow the
    // Tab order along the row.
    shootFocused (sheet, pushBefore, pushFocused);
    shootFocused (sheet, pushFocused, toggleFocused);
    shootFocused (sheet, toggleFocused, radioFocused);
    shootFocused (sheet, radioFocused, textFocused);
    shootFocused (sheet, textFocused, radioTextFocused);
    saveScreenshot (sheet, "ukit-buttons");
}
