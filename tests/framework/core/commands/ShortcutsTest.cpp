/*
 * Checks the shortcut registry on a small set of commands: which keys can be added, removed,
 * cleared or reset under each of the three locking modes, and how keys are looked up, described
 * and stored as XML. The fixture registers one command for each mode in a single category. The
 * tests then change the keys through the public methods and compare the whole key list in order,
 * so a duplicate or a misplaced key shows up as well.
 */
#include "framework/core/commands/Shortcuts.h"

#include <gtest/gtest.h>

using keyboard::Shortcuts;

namespace
{
const juce::ModifierKeys ctrlKeys (juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys shiftKeys (juce::ModifierKeys::shiftModifier);

const juce::KeyPress ctrlC ('c', ctrlKeys, 0);
const juce::KeyPress ctrlInsert (juce::KeyPress::insertKey, ctrlKeys, 0);
const juce::KeyPress shiftX ('x', shiftKeys, 0);
const juce::KeyPress ctrlS ('s', ctrlKeys, 0);
const juce::KeyPress ctrlZ ('z', ctrlKeys, 0);

class ShortcutsTest : public ::testing::Test
{
protected:
    // The category comes first because its index is passed to addCommand. The commands are
    // registered as copy, cancel, dup, which is not the order of their ids, so tests can tell the
    // two orders apart.
    ShortcutsTest()
    {
        edit = shortcuts.addCategory ("Edit");
        shortcuts.addCommand ("edit--copy", "Copy", { ctrlC, ctrlInsert }, edit, Shortcuts::defaultKeysLocked);
        shortcuts.addCommand ("edit--cancel", "Cancel", { juce::KeyPress (juce::KeyPress::escapeKey) }, edit,
                              Shortcuts::fixedKeys);
        shortcuts.addCommand ("edit--dup", "Duplicate", { ctrlS }, edit, Shortcuts::freeKeys);
    }

    // Keeps the order in which the registry holds the keys; an id without keys gives an empty
    // list.
    std::vector<juce::KeyPress> keysOf (const juce::String& id) const
    {
        std::vector<juce::KeyPress> keys;
        for (int i = 0; i < shortcuts.getNumKeys (id); ++i)
            keys.push_back (shortcuts.getKey (id, i));
        return keys;
    }

    Shortcuts shortcuts;
    int edit = -1;
};
}

TEST_F (ShortcutsTest, KeyPressesWithoutAKeyCodeAreDropped)
{
    const int file = shortcuts.addCategory ("File");
    // The second key press has a modifier and a text character but key code 0, so it is left out
    // without affecting the first.
    shortcuts.addCommand ("file--save", "Save", { ctrlS, juce::KeyPress (0, ctrlKeys, 's') }, file,
                          Shortcuts::freeKeys);

    EXPECT_EQ (keysOf ("file--save"), std::vector<juce::KeyPress> { ctrlS });
}

TEST_F (ShortcutsTest, ASecondRegistrationKeepsTheFirstCommandButListsTheIdAgain)
{
    const int file = shortcuts.addCategory ("File");
    shortcuts.addCommand ("file--save", "Save", { ctrlS }, file, Shortcuts::freeKeys);
    // Title, keys and locking mode of the second call are ignored, but the category list still
    // gets another entry with the same id.
    shortcuts.addCommand ("file--save", "Other", { ctrlZ }, file, Shortcuts::fixedKeys);

    EXPECT_EQ (shortcuts.getTitle ("file--save"), "Save");
    EXPECT_EQ (keysOf ("file--save"), std::vector<juce::KeyPress> { ctrlS });
    EXPECT_TRUE (shortcuts.isAssignable ("file--save"));
    ASSERT_EQ (shortcuts.getNumCommands (file), 2);
    EXPECT_EQ (shortcuts.getCommandId (file, 1), "file--save");
}

TEST_F (ShortcutsTest, DefaultKeysLockedKeepsItsDefaults)
{
    // A new key may be assigned, but one of the command's own defaults is refused.
    EXPECT_TRUE (shortcuts.canAssignKey ("edit--copy", shiftX));
    EXPECT_FALSE (shortcuts.canAssignKey ("edit--copy", ctrlC));

    shortcuts.addKey ("edit--copy", shiftX);
    // Adding the same key again must not store it twice.
    shortcuts.addKey ("edit--copy", shiftX);
    EXPECT_EQ (keysOf ("edit--copy"), (std::vector<juce::KeyPress> { ctrlC, ctrlInsert, shiftX }));

    // Removing a default does nothing, so the count stays at three; the added key below can be
    // removed.
    shortcuts.removeKey ("edit--copy", ctrlC);
    EXPECT_EQ (shortcuts.getNumKeys ("edit--copy"), 3);

    shortcuts.removeKey ("edit--copy", shiftX);
    EXPECT_EQ (keysOf ("edit--copy"), (std::vector<juce::KeyPress> { ctrlC, ctrlInsert }));

    shortcuts.addKey ("edit--copy", shiftX);
    // Clearing removes the added key and keeps the defaults in their old order.
    shortcuts.clearKeys ("edit--copy");
    EXPECT_EQ (keysOf ("edit--copy"), (std::vector<juce::KeyPress> { ctrlC, ctrlInsert }));
}

TEST_F (ShortcutsTest, FixedCommandsNeverChange)
{
    const auto before = keysOf ("edit--cancel");

    EXPECT_FALSE (shortcuts.isAssignable ("edit--cancel"));
    EXPECT_FALSE (shortcuts.canAssignKey ("edit--cancel", shiftX));
    // Adding, removing and clearing are silently ignored for fixed keys.
    shortcuts.addKey ("edit--cancel", shiftX);
    shortcuts.removeKey ("edit--cancel", before[0]);
    shortcuts.clearKeys ("edit--cancel");

    EXPECT_EQ (keysOf ("edit--cancel"), before);
}

TEST_F (ShortcutsTest, FreeCommandsChangeAsTheUserLikes)
{
    // Allowed although the command already has this key as its default; with locked defaults the
    // same question is answered with false.
    EXPECT_TRUE (shortcuts.canAssignKey ("edit--dup", ctrlS));
    shortcuts.addKey ("edit--dup", ctrlZ);
    shortcuts.removeKey ("edit--dup", ctrlS);
    EXPECT_EQ (keysOf ("edit--dup"), std::vector<juce::KeyPress> { ctrlZ });

    shortcuts.clearKeys ("edit--dup");
    EXPECT_EQ (shortcuts.getNumKeys ("edit--dup"), 0);

    // The defaults are remembered apart from the current keys, so they come back even after the
    // list was emptied.
    shortcuts.resetToDefaults ("edit--dup");
    EXPECT_EQ (keysOf ("edit--dup"), std::vector<juce::KeyPress> { ctrlS });
}

TEST_F (ShortcutsTest, FindsEveryCommandUsingAKeyInIdOrder)
{
    // Gives copy and dup a key in common, and disables copy, so that the lookups below can be
    // compared.
    shortcuts.addKey ("edit--dup", ctrlC);
    shortcuts.setEnabled ("edit--copy", false);

    // The search ignores both the case of the letter and the disabled state, and it returns the
    // ids sorted.
    EXPECT_EQ (shortcuts.findCommandsUsingKey (juce::KeyPress ('C', ctrlKeys, 0)),
               (std::vector<juce::String> { "edit--copy", "edit--dup" }));
    EXPECT_TRUE (shortcuts.isKeyUsed (ctrlC));
    EXPECT_FALSE (shortcuts.isKeyUsed (ctrlZ));

    // Unlike the search, matches is false for a disabled command even if the key is right.
    EXPECT_FALSE (shortcuts.matches ("edit--copy", ctrlC));
    EXPECT_TRUE (shortcuts.matches ("edit--dup", ctrlC));
    EXPECT_FALSE (shortcuts.matches ("edit--dup", ctrlZ));
}

TEST_F (ShortcutsTest, UnregisteredIdsGetSafeAnswers)
{
    // Queries for an unknown id give an empty or negative answer and do not fail.
    EXPECT_EQ (shortcuts.getNumKeys ("nope"), 0);
    EXPECT_FALSE (shortcuts.matches ("nope", ctrlC));
    EXPECT_EQ (shortcuts.getTitle ("nope"), "");
    EXPECT_EQ (shortcuts.getCategoryIndex ("nope"), -1);
    EXPECT_FALSE (shortcuts.isAssignable ("nope"));
    EXPECT_FALSE (shortcuts.canAssignKey ("nope", ctrlC));
    EXPECT_FALSE (shortcuts.getKey ("nope", 0).isValid());
    // Must not create the command: the search below still finds copy alone.
    shortcuts.addKey ("nope", ctrlC);
    EXPECT_EQ (shortcuts.findCommandsUsingKey (ctrlC), std::vector<juce::String> { "edit--copy" });
}

TEST_F (ShortcutsTest, CategoriesAreFoundByExactName)
{
    EXPECT_EQ (shortcuts.getNumCategories(), 1);
    EXPECT_EQ (shortcuts.getCategoryName (edit), "Edit");
    EXPECT_EQ (shortcuts.findCategory ("Edit"), edit);
    // The comparison is case-sensitive, and a name that is not found gives -1.
    EXPECT_EQ (shortcuts.findCategory ("edit"), -1);
    EXPECT_EQ (shortcuts.getCategoryIndex ("edit--copy"), edit);
}

TEST_F (ShortcutsTest, DescriptionsAndTooltips)
{
    EXPECT_EQ (shortcuts.getKeysDescription ("edit--copy"),
               ctrlC.getTextDescription().toUpperCase() + ", " + ctrlInsert.getTextDescription().toUpperCase());

    // Without keys the tooltip is just the title, with no trailing lines.
    shortcuts.clearKeys ("edit--dup");
    EXPECT_EQ (keyboard::makeTooltip ("Duplicate", shortcuts, "edit--dup"), "Duplicate");

    shortcuts.addKey ("edit--dup", ctrlZ);
    // The title is the one passed in, not the one registered for the id, which is "Duplicate".
    EXPECT_EQ (keyboard::makeTooltip ("Undo", shortcuts, "edit--dup"), "Undo\n\n%SMALL%CTRL + Z");
}

TEST_F (ShortcutsTest, ResetAfterAddingAndRemovingTheSameKeyChangesNothing)
{
    // After these two calls the command has its default again. The reset must leave that key in
    // place and not add it a second time.
    shortcuts.addKey ("edit--dup", ctrlZ);
    shortcuts.removeKey ("edit--dup", ctrlZ);
    shortcuts.resetToDefaults ("edit--dup");

    EXPECT_EQ (keysOf ("edit--dup"), std::vector<juce::KeyPress> { ctrlS });
}

TEST_F (ShortcutsTest, BindingsRoundTripThroughXml)
{
    shortcuts.addKey ("edit--dup", ctrlZ);
    juce::XmlElement saved ("Shortcuts");
    shortcuts.saveXml (saved);

    // Each command is saved, the fixed one included, and the elements are sorted by id. The first
    // one is therefore cancel, which the code below relies on.
    ASSERT_EQ (saved.getNumChildElements(), 3);
    EXPECT_EQ (saved.getChildElement (0)->getStringAttribute ("Id"), "edit--cancel");
    EXPECT_EQ (saved.getChildElement (1)->getStringAttribute ("Id"), "edit--copy");

    // Differs from the saved registry on purpose: copy is not registered here, and cancel starts
    // with another key.
    Shortcuts other;
    const int category = other.addCategory ("Edit");
    other.addCommand ("edit--dup", "Duplicate", { ctrlS }, category, Shortcuts::freeKeys);
    other.addCommand ("edit--cancel", "Cancel", { ctrlC }, category, Shortcuts::fixedKeys);

    // A binding for an id that the other registry does not know has to be skipped without making
    // the load fail.
    auto* unknown = saved.createNewChildElement ("Binding");
    unknown->setAttribute ("Id", "file--gone");
    // A key element without a usable key, placed inside the binding for cancel; it must not add to
    // that command's keys.
    auto* broken = saved.getChildElement (0)->createNewChildElement ("Key");
    broken->addTextElement ("");

    EXPECT_TRUE (other.loadXml (saved));

    EXPECT_EQ (other.getNumKeys ("edit--dup"), 2);
    EXPECT_TRUE (other.matches ("edit--dup", ctrlZ));
    EXPECT_TRUE (other.matches ("edit--dup", ctrlS));
    // Loading replaces the keys even of a fixed command: cancel was registered with ctrlC and now
    // has only Escape.
    EXPECT_TRUE (other.matches ("edit--cancel", juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (other.getNumKeys ("edit--cancel"), 1);
}
