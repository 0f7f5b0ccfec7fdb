/*
 * Pins down the commands that addDefaultCommands registers: their order, titles, keys, categories
 * and whether the user may reassign them. The expected table is written out in full, so a change
 * to the defaults has to be made here as well. The remaining tests register the same defaults and
 * check how locked keys and shared keys behave with them.
 */
#include "framework/core/commands/DefaultCommands.h"

#include <gtest/gtest.h>

using keyboard::Shortcuts;

namespace
{
// Sums the entries of the category lists, so an id listed twice would count twice.
int countCommands (const Shortcuts& shortcuts)
{
    int count = 0;
    for (int category = 0; category < shortcuts.getNumCategories(); ++category)
        count += shortcuts.getNumCommands (category);
    return count;
}

// The text character stays 0, which JUCE's comparison of key presses accepts as equal to whatever
// the other side holds.
juce::KeyPress key (int modifiers, int keyCode)
{
    return juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0);
}

// These are the flag values of juce::ModifierKeys, so they can be combined with |.
constexpr int shift = 1;
constexpr int ctrl = 2;
constexpr int alt = 4;
}

TEST (DefaultCommandsTest, CountsWithAndWithoutMidiLearn)
{
    Shortcuts without;
    addDefaultCommands (without, false);
    // The two totals differ by one command, the MIDI learn entry, which goes at the end of the
    // Menu category. Without it, asking for its keys gives 0.
    EXPECT_EQ (countCommands (without), 22);
    EXPECT_EQ (without.getNumCommands (without.findCategory ("Menu")), 2);
    EXPECT_EQ (without.getNumKeys ("menu--toggle-midi-learn"), 0);

    Shortcuts with;
    addDefaultCommands (with, true);
    EXPECT_EQ (countCommands (with), 23);
    const int menu = with.findCategory ("Menu");
    EXPECT_EQ (with.getNumCommands (menu), 3);
    EXPECT_EQ (with.getCommandId (menu, 2), "menu--toggle-midi-learn");
    EXPECT_EQ (with.getTitle ("menu--toggle-midi-learn"), "Toggle MIDI Learn");
}

TEST (DefaultCommandsTest, TheTableInItsOrder)
{
    struct Row
    {
        const char* id;
        const char* title;
        std::vector<juce::KeyPress> keys;
        const char* category;
        bool assignable;
    };
    using K = juce::KeyPress;
    // Letter keys are given as character codes: ctrl with 122 is the key that the conflict test
    // below looks up as 'z'. Rows of one category must stand in the order of registration, and
    // keys in the order in which the command lists them.
    const Row rows[] = {
        { "file--new", "New", { key (ctrl, 110) }, "File", true },
        { "file--open", "Open", { key (ctrl, 111) }, "File", true },
        { "file--save", "Save", { key (ctrl, 115) }, "File", true },
        { "file--save-as", "Save As", { key (ctrl | shift, 115) }, "File", true },
        { "file--prev", "Prev Preset", { key (shift | alt, K::leftKey) }, "File", true },
        { "file--next", "Next Preset", { key (shift | alt, K::rightKey) }, "File", true },
        { "edit--activate", "Activate", { key (0, 13) }, "Edit", false },
        { "edit--alt-activate", "Alternate Activate", { key (shift, 13) }, "Edit", false },
        { "edit--cut", "Cut", { key (ctrl, 120), key (shift, K::deleteKey) }, "Edit", true },
        { "edit--copy", "Copy", { key (ctrl, 99), key (ctrl, K::insertKey) }, "Edit", true },
        { "edit--paste", "Paste", { key (ctrl, 118), key (shift, K::insertKey) }, "Edit", true },
        { "edit--delete", "Delete", { key (0, K::deleteKey), key (0, 8) }, "Edit", false },
        { "edit--duplicate", "Duplicate", { key (ctrl, 100) }, "Edit", true },
        { "edit--select-all", "Select All", { key (ctrl, 97) }, "Edit", true },
        { "edit--cancel", "Cancel", { key (0, 27) }, "Edit", false },
        { "edit--undo", "Undo", { key (ctrl, 122) }, "Edit", true },
        { "edit--redo", "Redo", { key (ctrl, 121), key (ctrl | shift, 122) }, "Edit", true },
        { "edit--ab", "A/B", { key (shift | alt, 97) }, "Edit", true },
        { "menu--options", "Show Options", { key (ctrl, 44) }, "Menu", true },
        { "menu--reset-ui-size", "Reset UI Size", { key (ctrl | shift, 82) }, "Menu", true },
        { "menu--toggle-midi-learn", "Toggle MIDI Learn", { key (ctrl, 109) }, "Menu", true },
        { "browser--show-as-list", "Show as List", { key (ctrl, 108) }, "Browser", true },
        { "browser--show-as-grid", "Show as Grid", { key (ctrl, 103) }, "Browser", true },
    };

    Shortcuts shortcuts;
    addDefaultCommands (shortcuts, true);

    ASSERT_EQ (shortcuts.getNumCategories(), 4);
    EXPECT_EQ (shortcuts.getCategoryName (0), "File");
    EXPECT_EQ (shortcuts.getCategoryName (3), "Browser");

    // Counts the rows seen so far in each category, starting from 0. "edit--activate" is the
    // seventh row of the table but is expected at position 0 of Edit.
    std::map<juce::String, int> positions;
    for (const auto& row : rows)
    {
        const int category = shortcuts.findCategory (row.category);
        const int position = positions[row.category]++;
        // Stops the test before a position past the end of the category is asked for.
        ASSERT_LT (position, shortcuts.getNumCommands (category)) << row.id;
        EXPECT_EQ (shortcuts.getCommandId (category, position), row.id);
        EXPECT_EQ (shortcuts.getTitle (row.id), row.title);
        EXPECT_EQ (shortcuts.getCategoryIndex (row.id), category) << row.id;
        EXPECT_EQ (shortcuts.isAssignable (row.id), row.assignable) << row.id;
        // The number of keys must agree before the loop reads them by index.
        ASSERT_EQ (shortcuts.getNumKeys (row.id), (int) row.keys.size()) << row.id;
        for (size_t i = 0; i < row.keys.size(); ++i)
        {
            const auto actual = shortcuts.getKey (row.id, (int) i);
            // Code and modifiers are compared one by one because comparing whole key presses
            // ignores the case of letters, and a default of 82 would then pass for 114.
            EXPECT_EQ (actual.getKeyCode(), row.keys[i].getKeyCode()) << row.id;
            EXPECT_EQ (actual.getModifiers(), row.keys[i].getModifiers()) << row.id;
        }
    }
}

TEST (DefaultCommandsTest, LockedCommandsKeepTheirDefaultKeys)
{
    Shortcuts shortcuts;
    addDefaultCommands (shortcuts, true);
    // A combination that no default uses, so a match later on can come only from addKey.
    const auto extra = key (alt, 'k');

    // For each of these commands a default key can be neither assigned again nor taken away,
    // whether by clearing the keys or by removing that one, while a further key can still be
    // added.
    for (const char* id : { "edit--cut", "edit--copy", "edit--paste", "edit--select-all", "edit--undo", "edit--redo" })
    {
        const auto first = shortcuts.getKey (id, 0);
        EXPECT_FALSE (shortcuts.canAssignKey (id, first)) << id;
        shortcuts.clearKeys (id);
        shortcuts.removeKey (id, first);
        EXPECT_TRUE (shortcuts.matches (id, first)) << id;
        shortcuts.addKey (id, extra);
        EXPECT_TRUE (shortcuts.matches (id, extra)) << id;
    }
}

TEST (DefaultCommandsTest, ConflictsAreFoundByKey)
{
    Shortcuts shortcuts;
    addDefaultCommands (shortcuts, true);

    EXPECT_EQ (shortcuts.findCommandsUsingKey (key (ctrl, 'z')), std::vector<juce::String> { "edit--undo" });
    // The table gives redo the code 122, and the upper-case letter finds it too.
    EXPECT_EQ (shortcuts.findCommandsUsingKey (key (ctrl | shift, 'Z')), std::vector<juce::String> { "edit--redo" });
    EXPECT_EQ (shortcuts.findCommandsUsingKey (key (shift, juce::KeyPress::returnKey)),
               std::vector<juce::String> { "edit--alt-activate" });

    // Adding a key does not take it from the command that already has it, so both ids are
    // reported.
    shortcuts.addKey ("file--new", key (ctrl, 's'));
    EXPECT_EQ (shortcuts.findCommandsUsingKey (key (ctrl, 's')),
               (std::vector<juce::String> { "file--new", "file--save" }));
}
