#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <tuple>
#include <vector>

namespace wex
{
// A combo box that also tells when the user picks, from its menu, the item
// it already shows. JUCE's box tells only of a changed choice, so a choice
// that is a request in itself (the device type whose device went away, to
// open it again) would be lost. It also tells when its menu is about to
// open, so that its owner may refill it with what is there now.
//
// Items that change while the menu is open (a device list that a scan still
// running when the menu opened brings later) reach the open menu once the
// owner tells the box: a menu of the new items takes the open one's place.
// JUCE answers for the menu put aside later, with nothing chosen; that
// answer is not the user's and changes nothing.
//
// The answer is the item of the row's text: the items may change again
// between the click and the answer, which JUCE delivers later, and an
// item's id may be its place in a list (a device that went away moves the
// ones after it). An item no longer there is no choice.
//
// Message thread only.
class ChoiceAgainComboBox : public juce::ComboBox
{
public:
    // Called with the box after the user picked the item it showed.
    std::function<void (juce::ComboBox&)> onChosenAgain;
    // Called with the box before its menu is built from its items; not when
    // an open menu is replaced, which would look again for ever.
    std::function<void (juce::ComboBox&)> onMenuAboutToOpen;

    // JUCE's menu and its ticks, with a result that tells of the same item.
    void showPopup() override;

    // For the owner, after it changed the items or the choice: a menu open
    // that shows other rows gives way to one of the rows now, where it
    // stands.
    void itemsChanged();

private:
    // Id, text, tick, enabled and separator of each row.
    using Row = std::tuple<int, juce::String, bool, bool, bool>;

    // The items as the menu shows them: ticked where chosen, and a row that
    // says there is nothing to choose for none.
    juce::PopupMenu makeMenu() const;
    static std::vector<Row> rowsOf (const juce::PopupMenu& menu);
    void showMenu (const juce::PopupMenu& menu);
    void menuFinished (int serial, int result);
    // The id the item of the shown menu's row of that id has now; 0 when
    // the box no longer offers it.
    int itemIdNowOf (int shownId) const;

    // The window of the menu last shown, its rows, and its serial: only the
    // answer of that menu is the user's.
    juce::Component::SafePointer<juce::Component> shownMenu;
    std::vector<Row> shownRows;
    int shownSerial = 0;
};
}
