/*
 * Saves two pictures of flat drop-downs, one with the boxes closed and one with a menu and its
 * sub-menu open. The constructor fills the board that both tests use. An open menu is a component
 * outside the board, so withMenus paints each one over the board's image at its place on the
 * screen.
 */
#include "framework/ui/theme/FlatDropDown.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
class DropDownScreenshots : public ScreenshotTest
{
protected:
    DropDownScreenshots()
    {
        board.setSize (540, 250);
        auto sub = DropDown::makeSubMenu ("OpenGL");
        sub.children.push_back (DropDown::makeItem (3, "OpenGL Renderer"));
        sub.children.push_back (DropDown::makeItem (4, "OpenGL, no vertical sync"));
        auto disabled = DropDown::makeItem (5, "Direct (not available)");
        disabled.enabled = false;
        auto software = DropDown::makeItem (1, "Software Renderer", "Ctrl+R");
        software.displayText = "Software";
        // The list copies its entries, so they have to be complete by now.
        items = { software, DropDown::makeSeparator(), sub, disabled };

        board.addCaption ("Flat drop-downs: closed, disabled, empty", { 10, 4, 360, 16 });
        const juce::Rectangle<int> boxes[] = { { 10, 24, 160, 24 }, { 10, 56, 160, 24 }, { 10, 88, 160, 24 } };
        for (auto i = 0; i < 3; ++i)
        {
            dropDowns[i].setBounds (boxes[i]);
            board.addAndMakeVisible (dropDowns[i]);
            // The third box gets no items, which makes it the empty one in the caption.
            if (i < 2)
            {
                dropDowns[i].setItems (items);
                dropDowns[i].setSelectedId (i == 0 ? 1 : 3, false);
            }
        }
        dropDowns[1].setEnabled (false);
    }

    // A test may end with its menus still open; they are closed here before the drop-downs go.
    ~DropDownScreenshots() override { juce::PopupMenu::dismissAllActiveMenus(); }

    // The board with the open menus painted over it where they stand on
    // the screen.
    juce::Image withMenus()
    {
        auto image = paint (board, scale);
        juce::Graphics g (image);
        auto* modal = juce::ModalComponentManager::getInstance();
        // Index 0 is the frontmost modal component, so counting down paints a sub-menu after the
        // menu it came from, and thus on top.
        for (int i = modal->getNumModalComponents(); --i >= 0;)
        {
            auto* menu = modal->getModalComponent (i);
            // The offset is in screen units and the image is scaled: at a scale of 2, an offset of
            // 10 is drawn at 20.
            const auto offset = (menu->getScreenPosition() - board.getScreenPosition()).toFloat() * scale;
            g.drawImageAt (paint (*menu, scale), juce::roundToInt (offset.x), juce::roundToInt (offset.y));
        }
        return image;
    }

    ScreenshotBoard board;
    std::vector<DropDown::Item> items;
    theme::FlatDropDown dropDowns[3];
};
} // namespace

TEST_F (DropDownScreenshots, ClosedAndTabFocused)
{
    board.setSize (380, 120);
    openWindow (board);
    ASSERT_TRUE (tabFocus (dropDowns[2], dropDowns[0], true));
    shoot (board, "dropdown-closed");
}

TEST_F (DropDownScreenshots, OpenWithTickAndSubMenu)
{
    openWindow (board);
    // Item 3 sits in the sub-menu, so the tick shows there.
    dropDowns[0].setSelectedId (3, false);
    dropDowns[0].showPopup();
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* menu = juce::Component::getCurrentlyModalComponent();
    // The first step highlights Software, the second OpenGL, as the separator is passed over;
    // right then opens the sub-menu.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_NE (juce::Component::getCurrentlyModalComponent(), menu);
    pumpUntil ([] { return false; }, 100);
    saveScreenshot (withMenus(), "dropdown-open");
}
