/*
 * Holds the default commands as tables and copies them into a registry. addDefaultCommands creates
 * the four categories first, because each row needs the index its category received, and then adds
 * the rows in table order. That order is also the order in which the registry lists commands
 * within a category.
 */
#include "framework/core/commands/DefaultCommands.h"

namespace
{
constexpr int none = juce::ModifierKeys::noModifiers;
constexpr int shift = juce::ModifierKeys::shiftModifier;
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int alt = juce::ModifierKeys::altModifier;

// The values index the categoryIndices array in addDefaultCommands, so their order must match the
// order of the addCategory calls there.
enum Category
{
    file,
    edit,
    menu,
    browser
};

struct Key
{
    int modifiers;
    int keyCode;
};

// One command as written in the tables. It can carry several default keys, as Cut does with ctrl+X
// and shift+delete, and its mode decides which of them the user may change.
struct CommandRow
{
    const char* id;
    const char* title;
    std::vector<Key> keys;
    Category category;
    int mode;
};

using Mode = keyboard::Shortcuts::AssignMode;

// The tables are split around the MIDI-learn row so that it can be left out while the other rows
// keep their order.
const CommandRow commandsBeforeLearn[] = {
    { "file--new", "New", { { ctrl, 'n' } }, file, Mode::freeKeys },
    { "file--open", "Open", { { ctrl, 'o' } }, file, Mode::freeKeys },
    { "file--save", "Save", { { ctrl, 's' } }, file, Mode::freeKeys },
    { "file--save-as", "Save As", { { ctrl | shift, 's' } }, file, Mode::freeKeys },
    { "file--prev", "Prev Preset", { { shift | alt, juce::KeyPress::leftKey } }, file, Mode::freeKeys },
    { "file--next", "Next Preset", { { shift | alt, juce::KeyPress::rightKey } }, file, Mode::freeKeys },
    { "edit--activate", "Activate", { { none, juce::KeyPress::returnKey } }, edit, Mode::fixedKeys },
    { "edit--alt-activate", "Alternate Activate", { { shift, juce::KeyPress::returnKey } }, edit, Mode::fixedKeys },
    { "edit--cut", "Cut", { { ctrl, 'x' }, { shift, juce::KeyPress::deleteKey } }, edit, Mode::defaultKeysLocked },
    { "edit--copy", "Copy", { { ctrl, 'c' }, { ctrl, juce::KeyPress::insertKey } }, edit, Mode::defaultKeysLocked },
    { "edit--paste", "Paste", { { ctrl, 'v' }, { shift, juce::KeyPress::insertKey } }, edit, Mode::defaultKeysLocked },
    { "edit--delete",
      "Delete",
      { { none, juce::KeyPress::deleteKey }, { none, juce::KeyPress::backspaceKey } },
      edit,
      Mode::fixedKeys },
    { "edit--duplicate", "Duplicate", { { ctrl, 'd' } }, edit, Mode::freeKeys },
    { "edit--select-all", "Select All", { { ctrl, 'a' } }, edit, Mode::defaultKeysLocked },
    { "edit--cancel", "Cancel", { { none, juce::KeyPress::escapeKey } }, edit, Mode::fixedKeys },
    { "edit--undo", "Undo", { { ctrl, 'z' } }, edit, Mode::defaultKeysLocked },
    { "edit--redo", "Redo", { { ctrl, 'y' }, { ctrl | shift, 'z' } }, edit, Mode::defaultKeysLocked },
    { "edit--ab", "A/B", { { shift | alt, 'a' } }, edit, Mode::freeKeys },
    { "menu--options", "Show Options", { { ctrl, ',' } }, menu, Mode::freeKeys },
    { "menu--reset-ui-size", "Reset UI Size", { { ctrl | shift, 'R' } }, menu, Mode::freeKeys },
};

// Registered after the first table, so it comes last in the Menu category, behind Reset UI Size.
const CommandRow midiLearnCommand {
    "menu--toggle-midi-learn", "Toggle MIDI Learn", { { ctrl, 'm' } }, menu, Mode::freeKeys
};

const CommandRow commandsAfterLearn[] = {
    { "browser--show-as-list", "Show as List", { { ctrl, 'l' } }, browser, Mode::freeKeys },
    { "browser--show-as-grid", "Show as Grid", { { ctrl, 'g' } }, browser, Mode::freeKeys },
};

void addRow (keyboard::Shortcuts& shortcuts, const int (&categoryIndices)[4], const CommandRow& row)
{
    std::vector<juce::KeyPress> keys;
    // The text character is 0, which lets JUCE compare the press by key code and modifiers alone,
    // whatever character the real key event carries.
    for (const auto& key : row.keys)
        keys.emplace_back (key.keyCode, juce::ModifierKeys (key.modifiers), 0);

    shortcuts.addCommand (row.id, row.title, std::move (keys), categoryIndices[row.category], row.mode);
}
}

void addDefaultCommands (keyboard::Shortcuts& shortcuts, bool withMidiLearn)
{
    // The registry may already hold categories, so the returned indices are used instead of
    // assuming 0 to 3.
    const int categoryIndices[] = {
        shortcuts.addCategory ("File"),
        shortcuts.addCategory ("Edit"),
        shortcuts.addCategory ("Menu"),
        shortcuts.addCategory ("Browser"),
    };

    for (const auto& row : commandsBeforeLearn)
        addRow (shortcuts, categoryIndices, row);

    if (withMidiLearn)
        addRow (shortcuts, categoryIndices, midiLearnCommand);

    for (const auto& row : commandsAfterLearn)
        addRow (shortcuts, categoryIndices, row);
}
