/*
 * Checks DropDown with and without an open menu. The DropDownModel tests set items and a
 * selection, then read back the built menu, the closed box's text and the ids that listeners got.
 * The DropDownMenu tests open a real popup menu and send it keys; its answer comes through the
 * message queue, so they settle before looking at the result. Items carry ids chosen by the caller
 * while menu rows are numbered from 1, and itemIds leads from a row's number back to the item's
 * id.
 */
#include "framework/ui/selectors/DropDown.h"

#include "support/UiTest.h"

#include <stdexcept>

namespace
{
// DropDown draws nothing itself.
class PlainDropDown : public DropDown
{
public:
    void paint (juce::Graphics&) override {}
};

class DropDownRecorder : public DropDown::Listener
{
public:
    void dropDownSelectionChanged (DropDown*, int newId) override { ids.push_back (newId); }
    std::vector<int> ids;
};

// One menu row as plain values, so that a whole menu can be compared with a list in one check.
struct MenuRow
{
    int result;
    juce::String text;
    juce::String shortcut;
    bool enabled;
    bool ticked;

    bool operator== (const MenuRow& other) const
    {
        return result == other.result && text == other.text && shortcut == other.shortcut && enabled == other.enabled
               && ticked == other.ticked;
    }
};

// GoogleTest finds this function through the namespace of MenuRow, so the two must stay in the
// same one. It prints the rows when a comparison fails.
void PrintTo (const MenuRow& row, std::ostream* out)
{
    *out << row.result << " \"" << row.text << "\" \"" << row.shortcut << "\"" << (row.enabled ? "" : " disabled")
         << (row.ticked ? " ticked" : "");
}

// The choosable rows of the menu, sub-menus opened in place.
std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuRow> rows;
    // The second argument makes the iterator go into sub-menus as well.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // The row that opens a sub-menu is left out, though its children are listed: More never
        // appears, Thirty and Forty do.
        if (item.subMenu == nullptr && ! item.isSeparator)
            rows.push_back ({ item.itemID, item.text, item.shortcutKeyDescription, item.isEnabled, item.isTicked });
    }
    return rows;
}

// 10 and 20 at the top, a separator, and 30 with a disabled 40 in a
// sub-menu.
std::vector<DropDown::Item> threeLevels()
{
    auto sub = DropDown::makeSubMenu ("More");
    sub.children.push_back (DropDown::makeItem (30, "Thirty", "Ctrl+3"));
    sub.children.push_back (DropDown::makeItem (40, "Forty"));
    // push_back stored a copy, so it is the stored item that gets disabled.
    sub.children.back().enabled = false;
    return { DropDown::makeItem (10, "Ten"), DropDown::makeItem (20, "Twenty"), DropDown::makeSeparator(), sub };
}

using DropDownModel = UiTest;

TEST_F (DropDownModel, MenuNumbersPlainItemsDepthFirstAndTicksTheSelection)
{
    struct Case
    {
        const char* name;
        std::vector<DropDown::Item> items;
        int selected;
        std::vector<MenuRow> rows;
        // From the number of a menu row to the id of its item.
        std::map<int, int> itemIds;
        juce::String text;
    };
    // Gives id 20 to a second item at the end, after the sub-menu.
    auto twice = threeLevels();
    twice.push_back (DropDown::makeItem (20, "Twenty again"));
    // Separators and sub-menu headings take no number, but disabled items do: Ten is 1, Twenty 2,
    // Thirty 3 and Forty 4. With no items the menu still has one disabled, ticked row, None, which
    // is missing from itemIds. An id that no item carries ticks nothing and shows None. An id
    // carried twice ticks both rows, here 2 and 5, and the box shows the text of the first.
    const Case cases[] = {
        { "empty", {}, DropDown::noSelection, { { DropDown::noSelection, "None", "", false, true } }, {}, "None" },
        { "sub-menu item selected",
          threeLevels(),
          30,
          { { 1, "Ten", "", true, false },
            { 2, "Twenty", "", true, false },
            { 3, "Thirty", "Ctrl+3", true, true },
            { 4, "Forty", "", false, false } },
          { { 1, 10 }, { 2, 20 }, { 3, 30 }, { 4, 40 } },
          "Thirty" },
        { "id no item carries",
          threeLevels(),
          99,
          { { 1, "Ten", "", true, false },
            { 2, "Twenty", "", true, false },
            { 3, "Thirty", "Ctrl+3", true, false },
            { 4, "Forty", "", false, false } },
          { { 1, 10 }, { 2, 20 }, { 3, 30 }, { 4, 40 } },
          "None" },
        { "one id on two items",
          twice,
          20,
          { { 1, "Ten", "", true, false },
            { 2, "Twenty", "", true, true },
            { 3, "Thirty", "Ctrl+3", true, false },
            { 4, "Forty", "", false, false },
            { 5, "Twenty again", "", true, true } },
          { { 1, 10 }, { 2, 20 }, { 3, 30 }, { 4, 40 }, { 5, 20 } },
          "Twenty" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PlainDropDown dropDown;
        dropDown.setItems (c.items);
        dropDown.setSelectedId (c.selected, false);
        const auto built = dropDown.buildMenu();
        EXPECT_EQ (rowsOf (built.menu), c.rows);
        EXPECT_EQ (built.itemIds, c.itemIds);
        EXPECT_EQ (dropDown.getText(), c.text);
    }
}

TEST_F (DropDownModel, ClosedBoxShowsTheDisplayTextWhenThereIsOne)
{
    PlainDropDown dropDown;
    auto shortened = DropDown::makeItem (1, "A very long description of the choice");
    shortened.displayText = "Short";
    dropDown.setItems ({ shortened, DropDown::makeItem (2, "Plain") });

    dropDown.setSelectedId (1, false);
    EXPECT_EQ (dropDown.getText(), "Short");
    // The short text is for the closed box only; the menu row keeps the full one.
    EXPECT_EQ (rowsOf (dropDown.buildMenu().menu)[0].text, "A very long description of the choice");
    dropDown.setSelectedId (2, false);
    EXPECT_EQ (dropDown.getText(), "Plain");
}

TEST_F (DropDownModel, NewItemsKeepTheSelectedIdEvenWhenNoItemCarriesIt)
{
    PlainDropDown dropDown;
    dropDown.setItems (threeLevels());
    dropDown.setSelectedId (20, false);
    dropDown.setItems ({ DropDown::makeItem (1, "One") });
    // Replacing the items leaves the id alone: 20 stays selected although only id 1 exists now,
    // and the text falls back to None.
    EXPECT_EQ (dropDown.getSelectedId(), 20);
    EXPECT_EQ (dropDown.getText(), "None");
}

TEST_F (DropDownModel, SelectingNotifiesOnlyWhenAskedAndThenAlsoForTheSameId)
{
    PlainDropDown dropDown;
    DropDownRecorder recorder;
    dropDown.addListener (&recorder);
    dropDown.setItems (threeLevels());

    dropDown.setSelectedId (10, false);
    dropDown.setSelectedId (10, true);
    dropDown.setSelectedId (10, true);
    // Of three calls the first was silent. The second id shows that selecting the current item
    // again is still announced when asked for.
    EXPECT_EQ (recorder.ids, (std::vector<int> { 10, 10 }));
}

TEST_F (DropDownModel, SelectFirstOnlyReplacesAnIdNoItemCarries)
{
    PlainDropDown dropDown;
    DropDownRecorder recorder;
    dropDown.addListener (&recorder);
    // There are no items yet, so there is nothing to select and the id stays as it was.
    dropDown.selectFirstIfNoneSelected (true);
    EXPECT_EQ (dropDown.getSelectedId(), DropDown::noSelection);

    auto items = threeLevels();
    std::swap (items[0], items[3]); // the sub-menu first: its item comes first
    dropDown.setItems (items);
    // An item carries 20, so the call below neither changes the selection nor notifies, even
    // though it is passed true.
    dropDown.setSelectedId (20, false);
    dropDown.selectFirstIfNoneSelected (true);
    EXPECT_EQ (dropDown.getSelectedId(), 20);
    EXPECT_TRUE (recorder.ids.empty());

    // No item carries 7, so the first choosable one replaces it. The order is now More with Thirty
    // and Forty, Twenty, a separator, Ten; the search goes into More and finds 30.
    dropDown.setSelectedId (7, false);
    dropDown.selectFirstIfNoneSelected (true);
    EXPECT_EQ (dropDown.getSelectedId(), 30);
    EXPECT_EQ (recorder.ids, std::vector<int> { 30 });
}

TEST_F (DropDownModel, OnlyColourZeroExistsAndChangesAreBroadcast)
{
    struct Counter : Broadcaster::Listener
    {
        void broadcasterChanged (Broadcaster&) override { ++count; }
        int count = 0;
    } counter;
    PlainDropDown dropDown;
    dropDown.getColourBroadcaster().addListener (&counter);

    EXPECT_EQ (dropDown.getColour (0), juce::Colour (0xffe0e0e0));
    dropDown.setColour (0, juce::Colours::red);
    dropDown.setColour (0, juce::Colours::red);
    // Setting the same red a second time is not a change, so it is not broadcast.
    EXPECT_EQ (counter.count, 1);
    // A refused index must leave no trace: colour 0 is still red afterwards and the count still 1.
    EXPECT_THROW (dropDown.setColour (1, juce::Colours::blue), std::out_of_range);
    EXPECT_THROW (dropDown.getColour (-1), std::out_of_range);
    EXPECT_EQ (dropDown.getColour (0), juce::Colours::red);
    EXPECT_EQ (counter.count, 1);
    dropDown.getColourBroadcaster().removeListener (&counter);
}

// With a real menu on the desktop, driven by its keys.
class DropDownMenu : public UiWindowTest
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        // The base can only return from its own SetUp when it skips or fails, so this one has to
        // check before it opens a window.
        if (IsSkipped() || HasFatalFailure())
            return;
        parent.setSize (200, 60);
        dropDown->setBounds (10, 10, 150, 24);
        parent.addAndMakeVisible (*dropDown);
        dropDown->setItems (threeLevels());
        dropDown->addListener (&recorder);
        openWindow (parent);
    }

    // The body runs before the members are destroyed, so the menus close while the drop-down and
    // its parent still exist.
    ~DropDownMenu() override { juce::PopupMenu::dismissAllActiveMenus(); }

    // Returns the frontmost modal component, which is the sub-menu once one is open, or null if no
    // menu appeared in time.
    static juce::Component* openMenu()
    {
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; });
        return juce::Component::getCurrentlyModalComponent();
    }

    // Highlights the n-th choosable row of the open menu (or sub-menu).
    static juce::Component* walkDown (int rows)
    {
        auto* menu = openMenu();
        for (int i = 0; i < rows && menu != nullptr; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        return menu;
    }

    // The menu's answer comes through the message queue after it closed.
    static void settle()
    {
        // The first wait ends when the menu has closed, which can be before its answer is
        // delivered; the second goes on handling messages so that the answer arrives.
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
        pumpUntil ([] { return false; }, 100);
    }

    juce::Component parent;
    // Held by pointer so that a test can destroy it while an answer is still under way.
    std::unique_ptr<PlainDropDown> dropDown = std::make_unique<PlainDropDown>();
    DropDownRecorder recorder;
};

TEST_F (DropDownMenu, ChoosingASubMenuItemSelectsItsIdOnce)
{
    dropDown->showPopup();
    auto* menu = walkDown (3); // Ten, Twenty, More
    ASSERT_NE (menu, nullptr);
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    auto* subMenu = walkDown (1);
    ASSERT_NE (subMenu, menu);
    // Forty is disabled and cannot be highlighted, so return chooses Thirty.
    subMenu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();

    EXPECT_EQ (dropDown->getSelectedId(), 30);
    EXPECT_EQ (dropDown->getText(), "Thirty");
    EXPECT_EQ (recorder.ids, std::vector<int> { 30 });

    // The same choice again tells no one.
    dropDown->showPopup();
    menu = walkDown (3);
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    walkDown (1)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    // A choice in the menu notifies only when the id changes, unlike setSelectedId with true,
    // which also announces the same id.
    EXPECT_EQ (recorder.ids, std::vector<int> { 30 });
}

TEST_F (DropDownMenu, DismissedMenuChangesNothing)
{
    dropDown->setSelectedId (10, false);
    dropDown->showPopup();
    openMenu()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    // A menu closed by escape has no choice to report, and that must not clear the selected 10.
    EXPECT_EQ (dropDown->getSelectedId(), 10);
    EXPECT_TRUE (recorder.ids.empty());
}

TEST_F (DropDownMenu, AnswerAfterTheDropDownIsGoneIsIgnored)
{
    dropDown->showPopup();
    walkDown (2)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The answer is on its way through the message queue.
    dropDown.reset();
    // Twenty was chosen, but its answer is delivered only now, when the drop-down no longer
    // exists. It has to notice this and tell no one.
    settle();
    EXPECT_TRUE (recorder.ids.empty());
}

TEST_F (DropDownMenu, CallbackRefreshesTheItemsBeforeTheMenuIsBuilt)
{
    struct Refresher : DropDown::Callback
    {
        void dropDownAboutToShow (DropDown* target) override
        {
            ++calls;
            // Replaces the three-level list while the menu is about to open. The menu must then
            // hold Fresh as its only row, so one step down and return give id 5.
            target->setItems ({ DropDown::makeItem (5, "Fresh") });
        }
        int calls = 0;
    } refresher;
    dropDown->setCallback (&refresher);

    dropDown->showPopup();
    walkDown (1)->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (refresher.calls, 1);
    EXPECT_EQ (recorder.ids, std::vector<int> { 5 });
    // refresher ends with this test body, before the fixture's drop-down does, so the pointer to
    // it is taken back.
    dropDown->setCallback (nullptr);
}

TEST_F (DropDownMenu, LeftPressAndUpDownReturnOpenOtherKeysPassOn)
{
    struct Case
    {
        const char* name;
        // Returns whether the drop-down consumed the key. A mouse press gives no such answer, so
        // those two cases return true themselves.
        std::function<bool (DropDown&)> act;
        bool consumed;
        bool opens;
    };
    // Makes an action that hands the key straight to the drop-down, whatever has the focus. The
    // code is captured by value because the action runs after this call has returned.
    const auto key = [] (int code) { return [code] (DropDown& d) { return d.keyPressed (juce::KeyPress (code)); }; };
    const Case cases[] = {
        { "up", key (juce::KeyPress::upKey), true, true },
        { "down", key (juce::KeyPress::downKey), true, true },
        { "return", key (juce::KeyPress::returnKey), true, true },
        { "space", key (juce::KeyPress::spaceKey), false, false },
        { "left", key (juce::KeyPress::leftKey), false, false },
        { "left button",
          [] (DropDown& d)
          {
              d.mouseDown (mouseEvent (d, { 5.0f, 5.0f }, juce::ModifierKeys::leftButtonModifier));
              return true;
          },
          true, true },
        { "right button",
          [] (DropDown& d)
          {
              d.mouseDown (mouseEvent (d, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier));
              return true;
          },
          true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.act (*dropDown), c.consumed);
        // Nothing is pumped between the action and this check, so the menu has to be up by the
        // time the action returns.
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent() != nullptr, c.opens);
        // Closes the menu before the next case, which would otherwise find it still open.
        // Dismissing chooses nothing, so the selection is still empty after the loop.
        juce::PopupMenu::dismissAllActiveMenus();
        settle();
    }
    EXPECT_EQ (dropDown->getSelectedId(), DropDown::noSelection);
}

TEST_F (DropDownMenu, DisabledDropDownDoesNotOpenNorAskItsCallback)
{
    struct Counting : DropDown::Callback
    {
        void dropDownAboutToShow (DropDown*) override { ++calls; }
        int calls = 0;
    } counting;
    dropDown->setCallback (&counting);
    dropDown->setEnabled (false);

    dropDown->showPopup();
    // The key counts as consumed even though the disabled drop-down opens nothing.
    EXPECT_TRUE (dropDown->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    // Gives a menu the time to appear, so that finding none means something.
    pumpUntil ([] { return false; }, 50);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ (counting.calls, 0);
    dropDown->setCallback (nullptr);
}

TEST_F (DropDownMenu, MenuIsAtLeastAsWideAsTheBox)
{
    dropDown->setItems ({ DropDown::makeItem (1, "A") });
    dropDown->showPopup();
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    // The single row A is far narrower than the box, so a width of 150 or more has to come from
    // the box, which SetUp made 150 wide.
    EXPECT_GE (menu->getWidth(), 150);
}
} // namespace
