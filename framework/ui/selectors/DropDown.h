#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/ui/events/NotificationList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <vector>

// A closed box showing the current choice that opens a menu of items,
// sub-menus and separators, ticks the current choice there and tells its
// listeners when the user picks another. It draws nothing itself: a
// subclass paints the box.
//
// Message thread only.
class DropDown : public juce::Component, public juce::SettableTooltipClient
{
public:
    // The selected id while nothing is selected, and the menu result of the
    // one entry an empty drop-down shows.
    static constexpr int noSelection = -999999;

    struct Item
    {
        enum Kind
        {
            plain = 0,
            subMenu = 1,
            separator = 2
        };

        int kind = plain;
        int id = 0;
        juce::String text;
        juce::String shortcutText;
        // Shown in the closed box instead of the text when not empty.
        juce::String displayText;
        std::vector<Item> children;
        bool enabled = true;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void dropDownSelectionChanged (DropDown* dropDown, int newId) = 0;
    };

    // Told before the menu is built, so that an owner can refresh the items
    // just in time.
    class Callback
    {
    public:
        virtual ~Callback() = default;
        virtual void dropDownAboutToShow (DropDown* dropDown) = 0;
    };

    // The menu as it would open now, and the item id of each menu result.
    struct Menu
    {
        juce::PopupMenu menu;
        std::map<int, int> itemIds;
    };

    static Item makeItem (int id, const juce::String& text, const juce::String& shortcutText = {});
    // The caller fills in the children.
    static Item makeSubMenu (const juce::String& text);
    static Item makeSeparator();

    DropDown();
    ~DropDown() override;

    // The selected id stays, also when no item carries it any more.
    void setItems (std::vector<Item> items);
    // Notifies even when the id did not change.
    void setSelectedId (int id, bool notify);
    int getSelectedId() const noexcept { return selectedId; }
    void selectFirstIfNoneSelected (bool notify);
    juce::String getText() const;

    void addListener (Listener* listener) { listeners.add (listener); }
    // A listener may remove itself while it is being told.
    void removeListener (Listener* listener) { listeners.remove (listener); }
    void setCallback (Callback* newCallback) noexcept { callback = newCallback; }

    void setFont (const juce::Font& newFont);
    juce::Font getFont() const { return font; }
    void setLeftInset (int inset);
    void setRightInset (int inset);
    int getLeftInset() const noexcept { return leftInset; }
    int getRightInset() const noexcept { return rightInset; }

    // Index 0, the text colour, is the only one; any other throws
    // std::out_of_range. A change is broadcast.
    void setColour (int index, juce::Colour colour);
    juce::Colour getColour (int index) const;
    Broadcaster& getColourBroadcaster() noexcept { return colourBroadcaster; }

    Menu buildMenu() const;
    void showPopup();

    bool isHovering() const noexcept { return hovering; }
    bool isFocusedByTab() const noexcept { return focusedByTab; }

    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    void enablementChanged() override { repaint(); }

private:
    void addItems (juce::PopupMenu& menu, const std::vector<Item>& level, int& nextResult,
                   std::map<int, int>& itemIds) const;
    void collectPlainItems (const std::vector<Item>& level);
    void menuFinished (const std::map<int, int>& itemIds, int result);
    void notifyListeners();

    std::array<juce::Colour, 1> colours { juce::Colour (0xffe0e0e0) };
    Broadcaster colourBroadcaster;
    NotificationList<Listener> listeners;
    juce::Font font;
    int leftInset = 0;
    int rightInset = 0;
    Callback* callback = nullptr;
    juce::String noSelectionText { "None" };
    std::vector<Item> items;
    // The plain items of the tree, depth first.
    std::vector<Item> plainItems;
    int selectedId = noSelection;
    bool hovering = false;
    bool focusedByTab = false;
    // The menu's target: it covers the box and takes no clicks.
    juce::Component anchor;

    JUCE_DECLARE_NON_COPYABLE (DropDown)
};
