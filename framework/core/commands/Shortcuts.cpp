/*
 * Stores commands in a map by id, while each category keeps a list of ids in registration order
 * for display. Categories must be added before their commands, since addCommand indexes the
 * category list directly. Lookups by id go through find(), whose null result becomes a neutral
 * answer or no change. Edits touch only the current keys; the defaults stay as registered, so that
 * locked keys can be recognised and a reset has something to return to.
 */
#include "framework/core/commands/Shortcuts.h"

#include "framework/core/util/XmlText.h"

#include <algorithm>

namespace keyboard
{
namespace
{
bool containsKey (const std::vector<juce::KeyPress>& keys, const juce::KeyPress& key)
{
    return std::find (keys.begin(), keys.end(), key) != keys.end();
}
}

// A default-constructed KeyPress has key code 0, so empty presses are removed here along with
// negative codes.
void removeInvalidKeys (std::vector<juce::KeyPress>& keys)
{
    keys.erase (
        std::remove_if (keys.begin(), keys.end(), [] (const juce::KeyPress& key) { return key.getKeyCode() <= 0; }),
        keys.end());
}

int Shortcuts::addCategory (juce::String name)
{
    // The index returned is the category's position in the vector. Categories are never removed,
    // so it stays valid for the registry's lifetime.
    categories.push_back ({ std::move (name), {} });
    return static_cast<int> (categories.size()) - 1;
}

void Shortcuts::addCommand (juce::String id, juce::String title, std::vector<juce::KeyPress> defaultKeys,
                            int categoryIndex, int assignMode)
{
    Command command;
    command.title = std::move (title);
    command.assignMode = assignMode;
    command.categoryIndex = categoryIndex;
    command.defaultKeys = std::move (defaultKeys);
    removeInvalidKeys (command.defaultKeys);
    // Copied after the invalid keys are gone, so the current and default keys start out equal.
    command.keys = command.defaultKeys;

    commands.emplace (id, std::move (command));
    categories[(size_t) categoryIndex].ids.push_back (id);
}

const Shortcuts::Command* Shortcuts::find (const juce::String& id) const
{
    const auto found = commands.find (id);
    return found != commands.end() ? &found->second : nullptr;
}

Shortcuts::Command* Shortcuts::find (const juce::String& id)
{
    const auto found = commands.find (id);
    return found != commands.end() ? &found->second : nullptr;
}

int Shortcuts::getNumCategories() const
{
    return static_cast<int> (categories.size());
}

// The index is not checked here or in getNumCommands and getCommandId, so callers must stay within
// the counts. The -1 from findCategory must not be passed on.
juce::String Shortcuts::getCategoryName (int index) const
{
    return categories[(size_t) index].name;
}

int Shortcuts::findCategory (const juce::String& name) const
{
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].name == name)
            return static_cast<int> (i);

    return -1;
}

int Shortcuts::getNumCommands (int categoryIndex) const
{
    return static_cast<int> (categories[(size_t) categoryIndex].ids.size());
}

juce::String Shortcuts::getCommandId (int categoryIndex, int position) const
{
    return categories[(size_t) categoryIndex].ids[(size_t) position];
}

juce::String Shortcuts::getTitle (const juce::String& id) const
{
    const auto* command = find (id);
    return command != nullptr ? command->title : juce::String();
}

int Shortcuts::getCategoryIndex (const juce::String& id) const
{
    const auto* command = find (id);
    return command != nullptr ? command->categoryIndex : -1;
}

bool Shortcuts::isAssignable (const juce::String& id) const
{
    const auto* command = find (id);
    return command != nullptr && command->assignMode != fixedKeys;
}

int Shortcuts::getNumKeys (const juce::String& id) const
{
    const auto* command = find (id);
    return command != nullptr ? static_cast<int> (command->keys.size()) : 0;
}

juce::KeyPress Shortcuts::getKey (const juce::String& id, int i) const
{
    const auto* command = find (id);
    if (command == nullptr || ! juce::isPositiveAndBelow (i, (int) command->keys.size()))
        return {};

    return command->keys[(size_t) i];
}

bool Shortcuts::isEnabled (const juce::String& id) const
{
    const auto* command = find (id);
    return command != nullptr && command->enabled;
}

void Shortcuts::setEnabled (const juce::String& id, bool enabled)
{
    if (auto* command = find (id))
        command->enabled = enabled;
}

bool Shortcuts::matches (const juce::String& id, const juce::KeyPress& key) const
{
    const auto* command = find (id);
    return command != nullptr && command->enabled && containsKey (command->keys, key);
}

std::vector<juce::String> Shortcuts::findCommandsUsingKey (const juce::KeyPress& key) const
{
    std::vector<juce::String> ids;
    for (const auto& [id, command] : commands)
        if (containsKey (command.keys, key))
            ids.push_back (id);

    return ids;
}

bool Shortcuts::isKeyUsed (const juce::KeyPress& key) const
{
    return ! findCommandsUsingKey (key).empty();
}

// Judges only the command's own mode. Whether another command already holds the key is a separate
// question, answered by findCommandsUsingKey.
bool Shortcuts::canAssignKey (const juce::String& id, const juce::KeyPress& key) const
{
    const auto* command = find (id);
    if (command == nullptr)
        return false;

    switch (command->assignMode)
    {
        case freeKeys: return true;
        // A locked default key is refused because it belongs to the command permanently and is not
        // open to assignment.
        case defaultKeysLocked: return ! containsKey (command->defaultKeys, key);
        default: return false;
    }
}

juce::String Shortcuts::getKeysDescription (const juce::String& id) const
{
    juce::StringArray descriptions;
    if (const auto* command = find (id))
        for (const auto& key : command->keys)
            descriptions.add (key.getTextDescription().toUpperCase());

    return descriptions.joinIntoString (", ");
}

void Shortcuts::addKey (const juce::String& id, const juce::KeyPress& key)
{
    auto* command = find (id);
    // Skipping a key that is already present keeps a command's list free of duplicates. The same
    // key may still be added to several commands.
    if (command == nullptr || command->assignMode == fixedKeys || containsKey (command->keys, key))
        return;

    command->keys.push_back (key);
}

void Shortcuts::removeKey (const juce::String& id, const juce::KeyPress& key)
{
    auto* command = find (id);
    if (command == nullptr || command->assignMode == fixedKeys)
        return;

    // For Cut, ctrl+X stays, while a key the user added can be removed.
    if (command->assignMode == defaultKeysLocked && containsKey (command->defaultKeys, key))
        return;

    command->keys.erase (std::remove (command->keys.begin(), command->keys.end(), key), command->keys.end());
}

void Shortcuts::clearKeys (const juce::String& id)
{
    auto* command = find (id);
    if (command == nullptr)
        return;

    if (command->assignMode == freeKeys)
    {
        command->keys.clear();
        return;
    }

    // In the other modes only keys outside the defaults go. If Cut holds ctrl+X, shift+delete and
    // an added F5, just F5 is removed.
    command->keys.erase (std::remove_if (command->keys.begin(), command->keys.end(),
                                         [command] (const juce::KeyPress& key)
                                         { return ! containsKey (command->defaultKeys, key); }),
                         command->keys.end());
}

// Ignores the assign mode, so it also restores a fixed command whose keys loadXml replaced.
void Shortcuts::resetToDefaults (const juce::String& id)
{
    if (auto* command = find (id))
        if (command->keys != command->defaultKeys)
            command->keys = command->defaultKeys;
}

void Shortcuts::saveXml (juce::XmlElement& parent) const
{
    for (const auto& [id, command] : commands)
    {
        // A command without keys still gets its element, so that loading clears its keys instead
        // of leaving the defaults in place. The enabled state is not written.
        auto* binding = parent.createNewChildElement ("Binding");
        binding->setAttribute ("Id", id);

        for (const auto& key : command.keys)
            addText (*binding->createNewChildElement ("Key"), key.getTextDescription());
    }
}

bool Shortcuts::loadXml (const juce::XmlElement& element)
{
    for (const auto* binding : element.getChildIterator())
    {
        if (binding->getTagName() != "Binding")
            continue;

        auto* command = find (binding->getStringAttribute ("Id"));
        if (command == nullptr)
            continue;

        // Cleared before reading, so a binding without keys leaves the command with none. Commands
        // that no binding names keep their current keys.
        command->keys.clear();
        for (const auto* keyElement : binding->getChildIterator())
        {
            if (keyElement->getTagName() != "Key")
                continue;

            // Reads back the description that saveXml wrote. Text that yields key code 0 is
            // dropped, and removeInvalidKeys then takes out negative codes.
            const auto key = juce::KeyPress::createFromDescription (getElementText (*keyElement));
            if (key.getKeyCode() != 0)
                command->keys.push_back (key);
        }

        removeInvalidKeys (command->keys);
    }

    // Unknown tags and ids are skipped, not treated as errors, so the result is always true.
    return true;
}

juce::String makeTooltip (const juce::String& text, const Shortcuts& shortcuts, const juce::String& id)
{
    const auto keys = shortcuts.getKeysDescription (id);
    return keys.isEmpty() ? text : text + "\n\n%SMALL%" + keys;
}
} // namespace keyboard
