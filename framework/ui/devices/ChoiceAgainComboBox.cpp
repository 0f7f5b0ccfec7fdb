/*
 * Runs the box's popup menu itself, so that the answer passes through menuFinished(). Both
 * showPopup() and itemsChanged() build a menu with makeMenu() and open it with showMenu(), which
 * records its window, its rows and a new serial. The answer arrives asynchronously; menuFinished()
 * checks the serial, finds the item the row stands for now, and either changes the selection or
 * reports the same choice again.
 */
#include "framework/ui/devices/ChoiceAgainComboBox.h"

#include <algorithm>

namespace wex
{
void ChoiceAgainComboBox::showPopup()
{
    if (onMenuAboutToOpen)
        onMenuAboutToOpen (*this);
    showMenu (makeMenu());
}

juce::PopupMenu ChoiceAgainComboBox::makeMenu() const
{
    // Works on a copy, so the ticks and the row for an empty list stay out of the box's own items.
    auto menu = *getRootMenu();
    const auto selectedId = getSelectedId();
    if (menu.getNumItems() == 0)
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);
    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }
    return menu;
}

std::vector<ChoiceAgainComboBox::Row> ChoiceAgainComboBox::rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        const auto& item = iterator.getItem();
        rows.emplace_back (item.itemID, item.text, item.isTicked, item.isEnabled, item.isSeparator);
    }
    return rows;
}

void ChoiceAgainComboBox::showMenu (const juce::PopupMenu& items)
{
    auto menu = items;
    auto& lookAndFeel = getLookAndFeel();
    menu.setLookAndFeel (&lookAndFeel);
    juce::Label* label = nullptr;
    for (auto* child : getChildren())
        if ((label = dynamic_cast<juce::Label*> (child)) != nullptr)
            break;
    if (label == nullptr)
    {
        juce::ComboBox::showPopup();
        return;
    }
    // showMenuAsync() does not return the window, so it is found by comparing the modal component
    // before and after the call.
    auto* const modalBefore = getCurrentlyModalComponent();
    const auto serial = ++shownSerial;
    menu.showMenuAsync (lookAndFeel.getOptionsForComboBoxPopupMenu (*this, *label),
                        juce::ModalCallbackFunction::create (
                            [box = SafePointer<ChoiceAgainComboBox> (this), serial] (int result)
                            {
                                if (box != nullptr)
                                    box->menuFinished (serial, result);
                            }));
    // JUCE's menu window is modal from the moment it shows.
    auto* const modalNow = getCurrentlyModalComponent();
    shownMenu = modalNow != modalBefore ? modalNow : nullptr;
    shownRows = rowsOf (items);
}

void ChoiceAgainComboBox::itemsChanged()
{
    // A menu the user has answered waits for JUCE to deliver the answer,
    // which stays the user's.
    if (shownMenu == nullptr || ! shownMenu->isCurrentlyModal (false))
        return;
    const auto menu = makeMenu();
    if (rowsOf (menu) == shownRows)
        return;
    juce::PopupMenu::dismissAllActiveMenus();
    showMenu (menu);
}

void ChoiceAgainComboBox::menuFinished (int serial, int result)
{
    // This check must come before hidePopup(), which would otherwise close the menu that replaced
    // the answered one.
    if (serial != shownSerial)
        return;
    hidePopup();
    const auto id = itemIdNowOf (result);
    if (id == 0)
        return;
    // setSelectedId() sends no change for the id already selected, so that case goes to
    // onChosenAgain instead.
    if (id != getSelectedId() || ! onChosenAgain)
    {
        setSelectedId (id);
        return;
    }
    onChosenAgain (*this);
}

int ChoiceAgainComboBox::itemIdNowOf (int shownId) const
{
    if (shownId == 0)
        return 0;
    // Goes from id to text to current id. If A, B, C were shown as 1, 2, 3 and A has since gone, a
    // click on C brings 3, and the text C now leads to id 2.
    const auto shown = std::find_if (shownRows.begin(), shownRows.end(),
                                     [shownId] (const Row& row) { return std::get<0> (row) == shownId; });
    if (shown == shownRows.end())
        return 0;
    for (int i = 0; i < getNumItems(); ++i)
        if (getItemText (i) == std::get<1> (*shown))
            return getItemId (i);
    return 0;
}
}
