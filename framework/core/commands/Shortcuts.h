#pragma once

#include "framework/core/events/Broadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

namespace keyboard
{
// The editor's keyboard commands: ids of a category, two dashes and a name,
// each with a title, a category, default and current key presses and an
// assign mode that says how far the user may change its keys. The registry
// never broadcasts itself: whoever changes keys broadcasts afterwards.
//
// Threads: message thread only; no lock.
class Shortcuts : public Broadcaster
{
public:
    enum AssignMode
    {
        fixedKeys = 0,         // the keys never change
        defaultKeysLocked = 1, // keys can be added; the default keys stay
        freeKeys = 2           // any key can be added or removed
    };

    struct Category
    {
        juce::String name;
        std::vector<juce::String> ids;
    };

    struct Command
    {
        juce::String title;
        int assignMode = freeKeys;
        bool enabled = true;
        int categoryIndex = 0;
        std::vector<juce::KeyPress> defaultKeys;
        std::vector<juce::KeyPress> keys;
    };

    Shortcuts() = default;

    int addCategory (juce::String name);

    // Key presses without a key code are dropped. A second registration of
    // an id keeps the first command but still lists the id in the category.
    void addCommand (juce::String id, juce::String title, std::vector<juce::KeyPress> defaultKeys, int categoryIndex,
                     int assignMode);

    int getNumCategories() const;
    juce::String getCategoryName (int index) const;
    int findCategory (const juce::String& name) const;
    int getNumCommands (int categoryIndex) const;
    juce::String getCommandId (int categoryIndex, int position) const;

    // Ids that were never registered get empty, -1, false or no change.
    juce::String getTitle (const juce::String& id) const;
    int getCategoryIndex (const juce::String& id) const;
    bool isAssignable (const juce::String& id) const;
    int getNumKeys (const juce::String& id) const;
    juce::KeyPress getKey (const juce::String& id, int i) const;
    bool isEnabled (const juce::String& id) const;
    void setEnabled (const juce::String& id, bool enabled);

    // Whether an enabled command has the key press among its current keys.
    bool matches (const juce::String& id, const juce::KeyPress& key) const;

    // Every command, enabled or not and whatever its mode, whose current
    // keys hold the key press, in id order.
    std::vector<juce::String> findCommandsUsingKey (const juce::KeyPress& key) const;
    bool isKeyUsed (const juce::KeyPress& key) const;

    bool canAssignKey (const juce::String& id, const juce::KeyPress& key) const;

    // The current keys' descriptions in upper case, joined with ", ".
    juce::String getKeysDescription (const juce::String& id) const;

    void addKey (const juce::String& id, const juce::KeyPress& key);
    void removeKey (const juce::String& id, const juce::KeyPress& key);
    void clearKeys (const juce::String& id);
    void resetToDefaults (const juce::String& id);

    // One "Binding" child per command, in id order, with a "Key" child per
    // current key holding its description.
    void saveXml (juce::XmlElement& parent) const;

    // Replaces the current keys of every registered command named by a
    // "Binding", whatever its mode.
    bool loadXml (const juce::XmlElement& element);

private:
    const Command* find (const juce::String& id) const;
    Command* find (const juce::String& id);

    std::vector<Category> categories;
    std::map<juce::String, Command> commands;
};

void removeInvalidKeys (std::vector<juce::KeyPress>& keys);

// The text, then "\n\n%SMALL%" and the command's keys, which the tooltip
// shows in a small font; the text alone when the command has no keys.
juce::String makeTooltip (const juce::String& text, const Shortcuts& shortcuts, const juce::String& id);
} // namespace keyboard
