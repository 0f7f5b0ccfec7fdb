#include "framework/ui/devices/ChoiceAgainComboBox.h"

#include "support/UiTest.h"

namespace
{
// A device box whose menu is open while its owner refills it, as the
// Devices page does when a scan that was still running as the menu opened
// ends: only the old list was there to show.
class OpenMenuRefilled : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (! displayOpened())
            GTEST_SKIP() << "no display for menus";
        box.addItem ("No Device", 1);
        box.setSelectedId (1, juce::dontSendNotification);
        box.onMenuAboutToOpen = [this] (juce::ComboBox&) { ++menusAboutToOpen; };
        box.setSize (200, 22);
        openWindow (box);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
        UiWindowTest::TearDown();
    }

    static juce::Component* modal() { return juce::Component::getCurrentlyModalComponent(); }

    // Opens the menu as a click does and waits for its window.
    juce::Component* openMenu()
    {
        const auto click = mouseEvent (box, { 10.0f, 10.0f });
        box.mouseDown (click);
        box.mouseUp (click);
        pumpUntil ([] { return modal() != nullptr; });
        return modal();
    }

    // The owner's refill: the list a late scan found, the box's choice kept.
    void refill()
    {
        box.clear (juce::dontSendNotification);
        box.addItem ("system", 2);
        box.addItem ("No Device", 1);
        box.setSelectedId (1, juce::dontSendNotification);
        box.itemsChanged();
    }

    wex::ChoiceAgainComboBox box;
    int menusAboutToOpen = 0;
};

TEST_F (OpenMenuRefilled, TheOpenMenuShowsTheNewItemsAndItsPickIsTheUsers)
{
    juce::Component::SafePointer<juce::Component> oldMenu (openMenu());
    ASSERT_NE (oldMenu, nullptr);
    const auto oneRow = oldMenu->getHeight();

    refill();
    auto* const newMenu = modal();
    ASSERT_NE (newMenu, nullptr) << "the menu closed";
    ASSERT_NE (newMenu, oldMenu.getComponent()) << "the open menu still shows the old items";
    EXPECT_GT (newMenu->getHeight(), oneRow);
    EXPECT_EQ (menusAboutToOpen, 1) << "a refresh looked again";

    // The menu put aside answers later, with nothing chosen: the user's
    // menu stays open and the box as it was.
    ASSERT_TRUE (pumpUntil ([&] { return oldMenu == nullptr; }));
    EXPECT_EQ (modal(), newMenu);
    EXPECT_TRUE (box.isPopupActive());
    EXPECT_EQ (box.getSelectedId(), 1);

    // The menu opens on the item shown, the lower one; "system" is above.
    newMenu->keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    newMenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([this] { return box.getSelectedId() == 2; }));
    EXPECT_EQ (box.getText(), "system");
    EXPECT_FALSE (box.isPopupActive());
}

// A refill that changes nothing the menu shows, or one that comes after the
// user answered, leaves the menu and the answer alone.
TEST_F (OpenMenuRefilled, ARefillThatShowsNothingNewOrComesAfterTheAnswerKeepsTheMenu)
{
    auto* const menu = openMenu();
    ASSERT_NE (menu, nullptr);
    box.itemsChanged();
    EXPECT_EQ (modal(), menu);

    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    refill();
    ASSERT_TRUE (pumpUntil ([this] { return ! box.isPopupActive(); }));
    EXPECT_EQ (modal(), nullptr) << "a menu opened after the user's answer";
    EXPECT_EQ (box.getSelectedId(), 1);
}

// The user picks a device, and the list changes before JUCE delivers the
// answer (a scan that ended in between, a device gone before the one
// picked): the device picked by its name is the choice, not the item now
// at its place; one no longer there is none.
TEST_F (OpenMenuRefilled, ThePickIsTheItemOfItsNameWhenTheListChangesBeforeTheAnswer)
{
    struct Case
    {
        const char* name;
        juce::StringArray after;
        juce::String chosen;
    };
    const Case cases[] = {
        { "a device before it went away", { "system", "No Device" }, "system" },
        { "a device came before it", { "new", "other", "system", "No Device" }, "system" },
        { "it went away", { "other", "No Device" }, "other" },
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.name);
        box.clear (juce::dontSendNotification);
        box.addItem ("other", 1);
        box.addItem ("system", 2);
        box.addItem ("No Device", -1);
        box.setSelectedId (1, juce::dontSendNotification);
        auto* const menu = openMenu();
        ASSERT_NE (menu, nullptr);
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

        box.clear (juce::dontSendNotification);
        for (int i = 0; i < test.after.size(); ++i)
            box.addItem (test.after[i], test.after[i] == "No Device" ? -1 : i + 1);
        box.setText ("other", juce::dontSendNotification);
        box.itemsChanged();
        ASSERT_TRUE (pumpUntil ([this] { return ! box.isPopupActive(); }));
        EXPECT_EQ (box.getText(), test.chosen);
    }
}
} // namespace
