/*
 * Keeps a tree of items and one selected id, and turns them into a JUCE popup menu on a left click
 * or the up, down or Return key. setItems also flattens the tree into plainItems, which the
 * lookups by id search. showPopup lets the callback refresh the items, builds the menu and opens
 * it asynchronously; menuFinished later maps the result back to an item id, and a new choice goes
 * through setSelectedId to the listeners.
 */
#include "framework/ui/selectors/DropDown.h"

#include "framework/ui/resources/FontHolder.h"

#include <stdexcept>

DropDown::Item DropDown::makeItem (int id, const juce::String& text, const juce::String& shortcutText)
{
    Item item;
    item.id = id;
    item.text = text;
    item.shortcutText = shortcutText;
    return item;
}

DropDown::Item DropDown::makeSubMenu (const juce::String& text)
{
    Item item;
    item.kind = Item::subMenu;
    item.text = text;
    return item;
}

DropDown::Item DropDown::makeSeparator()
{
    Item item;
    item.kind = Item::separator;
    return item;
}

DropDown::DropDown()
    : font (FontHolder::getInstance()->getRegularFont())
{
    setWantsKeyboardFocus (true);
    anchor.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (anchor);
}

DropDown::~DropDown() = default;

void DropDown::setItems (std::vector<Item> newItems)
{
    items = std::move (newItems);
    // collectPlainItems appends and calls itself for sub-menus, so the list is emptied here, not
    // there.
    plainItems.clear();
    collectPlainItems (items);
    repaint();
}

void DropDown::collectPlainItems (const std::vector<Item>& level)
{
    for (const auto& item : level)
    {
        if (item.kind == Item::subMenu)
            collectPlainItems (item.children);
        else if (item.kind == Item::plain)
            plainItems.push_back (item);
    }
}

void DropDown::setSelectedId (int id, bool notify)
{
    selectedId = id;
    repaint();
    if (notify)
        notifyListeners();
}

void DropDown::selectFirstIfNoneSelected (bool notify)
{
    if (plainItems.empty())
        return;
    // An id that no plain item carries counts as none selected and is replaced.
    for (const auto& item : plainItems)
        if (item.id == selectedId)
            return;
    setSelectedId (plainItems.front().id, notify);
}

juce::String DropDown::getText() const
{
    for (const auto& item : plainItems)
        if (item.id == selectedId)
            return item.displayText.isNotEmpty() ? item.displayText : item.text;
    return noSelectionText;
}

void DropDown::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;
    font = newFont;
    repaint();
}

void DropDown::setLeftInset (int inset)
{
    if (inset == leftInset)
        return;
    leftInset = inset;
    repaint();
}

void DropDown::setRightInset (int inset)
{
    if (inset == rightInset)
        return;
    rightInset = inset;
    repaint();
}

void DropDown::setColour (int index, juce::Colour colour)
{
    auto& slot = colours.at (size_t (index));
    if (slot == colour)
        return;
    slot = colour;
    colourBroadcaster.broadcast();
    repaint();
}

juce::Colour DropDown::getColour (int index) const
{
    return colours.at (size_t (index));
}

DropDown::Menu DropDown::buildMenu() const
{
    Menu built;
    if (items.empty())
    {
        // Disabled, and its result is not in itemIds, so menuFinished would ignore it.
        built.menu.addItem (noSelection, noSelectionText, false, true);
        return built;
    }
    // Results start at 1 because JUCE reports 0 for a menu closed without a choice. Item ids are
    // not used as results, so they may be 0 or repeat.
    int nextResult = 1;
    addItems (built.menu, items, nextResult, built.itemIds);
    return built;
}

void DropDown::addItems (juce::PopupMenu& menu, const std::vector<Item>& level, int& nextResult,
                         std::map<int, int>& itemIds) const
{
    for (const auto& item : level)
    {
        if (item.kind == Item::subMenu)
        {
            juce::PopupMenu subMenu;
            // nextResult is shared by reference, so numbers stay unique across levels: A, a
            // sub-menu with B and C, then D get 1, 2, 3 and 4.
            addItems (subMenu, item.children, nextResult, itemIds);
            menu.addSubMenu (item.text, subMenu, true);
        }
        else if (item.kind == Item::separator)
        {
            menu.addSeparator();
        }
        else
        {
            juce::PopupMenu::Item entry (item.text);
            entry.itemID = nextResult;
            entry.shortcutKeyDescription = item.shortcutText;
            entry.isEnabled = item.enabled;
            entry.isTicked = item.id == selectedId;
            menu.addItem (std::move (entry));
            itemIds[nextResult++] = item.id;
        }
    }
}

void DropDown::showPopup()
{
    if (! isEnabled())
        return;
    if (callback != nullptr)
        callback->dropDownAboutToShow (this);

    // Built after the callback, which may have called setItems. The map moves into the lambda, so
    // a result is read against the items as shown, even if they change while the menu is open.
    auto built = buildMenu();
    anchor.setBounds (getLocalBounds());
    built.menu.showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (&anchor).withMinimumWidth (anchor.getWidth()),
        [safeThis = juce::Component::SafePointer<DropDown> (this), itemIds = std::move (built.itemIds)] (int result)
        {
            if (auto* dropDown = safeThis.getComponent())
                dropDown->menuFinished (itemIds, result);
        });
}

void DropDown::menuFinished (const std::map<int, int>& itemIds, int result)
{
    // A dismissed menu gives 0, which is never a key. Picking the ticked item again tells nobody.
    const auto found = itemIds.find (result);
    if (found == itemIds.end() || found->second == selectedId)
        return;
    setSelectedId (found->second, true);
}

void DropDown::notifyListeners()
{
    // A listener may delete this drop-down, so callChecked is given a test for that. The id is
    // copied, so a listener that selects another does not change what the rest are told.
    const juce::Component::SafePointer<DropDown> safeThis (this);
    const auto id = selectedId;
    listeners.callChecked ([&safeThis] { return safeThis == nullptr; },
                           [this, id] (Listener& listener) { listener.dropDownSelectionChanged (this, id); });
}

void DropDown::resized()
{
    anchor.setBounds (getLocalBounds());
}

void DropDown::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        showPopup();
}

void DropDown::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    hovering = true;
    repaint();
}

void DropDown::mouseExit (const juce::MouseEvent&)
{
    // Not tied to isEnabled: a box disabled under the pointer must still lose its hover state.
    hovering = false;
    repaint();
}

bool DropDown::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    if (code != juce::KeyPress::upKey && code != juce::KeyPress::downKey && code != juce::KeyPress::returnKey)
        return false;
    showPopup();
    return true;
}

void DropDown::focusGained (FocusChangeType cause)
{
    focusedByTab = cause == focusChangedByTabKey;
    repaint();
}

// focusedByTab keeps its value: it tells how the focus last came, not whether the box has it.
void DropDown::focusLost (FocusChangeType)
{
    repaint();
}
