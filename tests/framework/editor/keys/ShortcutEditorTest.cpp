/*
 * Runs the shortcut editor on the default command table and checks that its tree of categories and
 * commands, the key caps on each row and the dialog for a new key agree with that table. Changes
 * go both ways: tests alter the table and broadcast() it to see the rows follow, or press keys and
 * buttons in the editor and read the table afterwards. The tree itself can be read at once, but
 * the controls over its rows exist only when the editor is in an open window, and some time later,
 * so those tests call showInWindow() first and fetch them through controls(). Much of the editor's
 * work is finished by a later message, hence the many waits.
 */
#include "framework/core/commands/DefaultCommands.h"
#include "framework/editor/keys/NewShortcutDialog.h"
#include "framework/editor/keys/ShortcutEditorKeyCaps.h"
#include "framework/editor/keys/ShortcutEditorRows.h"
#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

#include <vector>

namespace
{
using comp::ShortcutEditor;

const juce::KeyPress ctrlShiftN ('n', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress ctrlZ ('z', juce::ModifierKeys::ctrlModifier, 0);
const juce::KeyPress f5 (juce::KeyPress::F5Key);

// The product's own command table, filled before the editor reads it.
struct ShortcutDefaultTable : keyboard::Shortcuts
{
    ShortcutDefaultTable() { addDefaultCommands (*this, true); }
};

class ShortcutEditorTest : public UiWindowTest
{
protected:
    ShortcutEditorTest() { editor.setSize (500, 400); }

    // Category names and command ids, row by row.
    juce::StringArray rows() const
    {
        juce::StringArray names;
        // getTree() is not const; the tree is only read here.
        auto& tree = const_cast<ShortcutEditor&> (editor).getTree();
        for (int r = 0; r < tree.getNumRowsInTree(); ++r)
            names.add (tree.getItemOnRow (r)->getUniqueName());
        return names;
    }

    // What rows() gives without a filter, built from the table alone: each category followed by
    // its commands.
    juce::StringArray everyRow() const
    {
        juce::StringArray names;
        for (int c = 0; c < table.getNumCategories(); ++c)
        {
            names.add (table.getCategoryName (c));
            for (int j = 0; j < table.getNumCommands (c); ++j)
                names.add (table.getCommandId (c, j));
        }
        return names;
    }

    // Category rows fail the cast and are passed over. Null when the command has no row, for
    // instance when filtered out, and some callers use the result unchecked.
    ShortcutEditor::Target* row (const juce::String& id)
    {
        auto& tree = editor.getTree();
        for (int r = 0; r < tree.getNumRowsInTree(); ++r)
            if (auto* target = dynamic_cast<ShortcutEditor::Target*> (tree.getItemOnRow (r)))
                if (target->getCommandId() == id)
                    return target;
        return nullptr;
    }

    // The controls over a command's row, once the tree has made them.
    ShortcutEditor::TargetComponent* controls (const juce::String& id)
    {
        ShortcutEditor::TargetComponent* found = nullptr;
        // The row is looked up anew at each try, as the tree fills in its components later. When
        // the wait runs out, found holds null from the last try, so callers assert on it.
        pumpUntil (
            [this, &id, &found]
            {
                auto* target = row (id);
                auto* item = target != nullptr ? editor.getTree().getItemComponent (target) : nullptr;
                found = item != nullptr && item->getNumChildComponents() > 0
                            ? dynamic_cast<ShortcutEditor::TargetComponent*> (item->getChildComponent (0))
                            : nullptr;
                return found != nullptr;
            });
        return found;
    }

    // Null both when no box is open and when the box holds no such dialog.
    ShortcutEditor::NewShortcutDialog* openDialog()
    {
        auto* box = editor.getKeyBindingDialogBox();
        if (box == nullptr)
            return nullptr;
        for (auto* child : box->getChildren())
            if (auto* dialog = dynamic_cast<ShortcutEditor::NewShortcutDialog*> (child))
                return dialog;
        return nullptr;
    }

    // The width a cap should have: its text plus 12, or plus 26 when a remove button needs room,
    // so a removable cap is 14 wider than a fixed one with the same text.
    static int capWidth (const juce::String& text, bool removable)
    {
        return theme::regularFont (-4).getStringWidth (text) + (removable ? 26 : 12);
    }

    // The tree makes the controls over its rows only for a shown editor.
    void showInWindow()
    {
        window.setSize (500, 400);
        window.addAndMakeVisible (editor);
        openWindow (window);
    }

    // The table comes first because the editor is built from it and must be gone before it. The
    // window comes last and so lets go of the editor before the editor is destroyed.
    ShortcutDefaultTable table;
    ShortcutEditor editor { table };
    juce::Component window;
};

TEST_F (ShortcutEditorTest, TheFilterKeepsMatchingCategoriesAndCommandsInTableOrder)
{
    EXPECT_EQ (rows(), everyRow());

    struct Case
    {
        const char* filter;
        juce::StringArray expected;
    };
    // Category 1 is Edit. Its commands are read from the table, so the expected rows follow it
    // when commands are added.
    juce::StringArray edit { "Edit" };
    for (int j = 0; j < table.getNumCommands (1); ++j)
        edit.add (table.getCommandId (1, j));

    // Letter case does not matter, and a category with a matching command is shown above it. The
    // empty filter comes last, after one that hides every row, to show that they all come back.
    const Case cases[] = {
        { "undo", { "Edit", "edit--undo" } },
        { "UnDo", { "Edit", "edit--undo" } },
        // Key texts count: these three have Ctrl and Shift together.
        { "ctrl + shift", { "File", "file--save-as", "Edit", "edit--redo", "Menu", "menu--reset-ui-size" } },
        // A matching category shows all its commands.
        { "edit", edit },
        { "no such command", {} },
        { "", everyRow() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.filter);
        editor.setFilter (c.filter);
        EXPECT_EQ (rows(), c.expected);
    }
}

TEST_F (ShortcutEditorTest, RowsReachAsFarAsTheirKeyCapsAndAddButton)
{
    // Redo keeps its two default keys (fixed); New has one removable key.
    EXPECT_EQ (row ("edit--redo")->getItemWidth(),
               148 + capWidth ("CTRL + Y", false) + 4 + capWidth ("CTRL + SHIFT + Z", false) + 26);
    // A row is 148 before the first cap, then the caps with 4 between them, then 26 for the add
    // button and the space around it.
    EXPECT_EQ (row ("file--new")->getItemWidth(), 148 + capWidth ("CTRL + N", true) + 26);

    table.clearKeys ("file--new");
    table.broadcast();
    // 148 + 26, with no caps between. No messages are pumped after broadcast(), so the row has to
    // know its new width at once.
    EXPECT_EQ (row ("file--new")->getItemWidth(), 174);
}

TEST_F (ShortcutEditorTest, DefaultKeysOfALockedCommandAreFixedAndAddedOnesRemovable)
{
    showInWindow();

    // Undo has Ctrl+Z by default, so cap 0 is the default key and cap 1 the one added here.
    table.addKey ("edit--undo", f5);
    table.broadcast();
    auto* undo = controls ("edit--undo");
    ASSERT_NE (undo, nullptr);
    ASSERT_EQ (undo->getNumKeyCaps(), 2);
    EXPECT_TRUE (undo->getKeyCap (0).isFixed());
    EXPECT_EQ (undo->getKeyCap (0).getRemoveButton(), nullptr);
    EXPECT_FALSE (undo->getKeyCap (1).isFixed());
    EXPECT_NE (undo->getKeyCap (1).getRemoveButton(), nullptr);
    EXPECT_NE (undo->getAddButton(), nullptr);

    // Key caps follow one another from x 148, 4 apart, then the add button.
    const int first = capWidth ("CTRL + Z", false), second = capWidth ("F5", true);
    EXPECT_EQ (undo->getKeyCap (0).getBounds(), juce::Rectangle<int> (148, 0, first, 22));
    EXPECT_EQ (undo->getKeyCap (1).getX(), 148 + first + 4);
    // 4 past the last cap; 20 high at y 1, it sits centred beside caps that are 22 high.
    EXPECT_EQ (undo->getAddButton()->getBounds(), juce::Rectangle<int> (148 + first + 4 + second + 4, 1, 20, 20));

    // A fixed-key command has neither add nor remove buttons.
    auto* activate = controls ("edit--activate");
    ASSERT_NE (activate, nullptr);
    EXPECT_EQ (activate->getAddButton(), nullptr);
    EXPECT_TRUE (activate->getKeyCap (0).isFixed());
}

TEST_F (ShortcutEditorTest, AKeyJustAddedShowsWholeWithTheAddButtonAfterIt)
{
    showInWindow();
    // Kept across the broadcast below and used again at the end, so the test relies on the row
    // outliving a key change. The controls over it are fetched again instead.
    auto* target = row ("file--new");
    auto* newControls = controls ("file--new");
    ASSERT_NE (newControls, nullptr);
    // Lets the layout for one key settle first, so that what follows shows the controls growing
    // for the second.
    ASSERT_TRUE (pumpUntil ([newControls, target] { return newControls->getWidth() == target->getItemWidth(); }));

    table.addKey ("file--new", ctrlShiftN);
    table.broadcast();
    // Whatever the tree lays out later on, the controls stay whole.
    pumpUntil ([] { return false; }, 200);
    newControls = controls ("file--new");
    ASSERT_NE (newControls, nullptr);
    ASSERT_EQ (newControls->getNumKeyCaps(), 2);
    const auto shown = newControls->getLocalBounds();
    const auto& added = newControls->getKeyCap (1);
    // A component clips its children to its own bounds, so a cap reaching past the controls' edge
    // would be cut off.
    EXPECT_TRUE (shown.contains (added.getBounds())) << added.getBounds().toString() << " in " << shown.toString();
    EXPECT_TRUE (added.getLocalBounds().contains (added.getRemoveButton()->getBounds()));
    ASSERT_NE (newControls->getAddButton(), nullptr);
    EXPECT_TRUE (shown.contains (newControls->getAddButton()->getBounds()))
        << newControls->getAddButton()->getBounds().toString() << " in " << shown.toString();
    EXPECT_EQ (newControls->getWidth(), target->getItemWidth());
}

TEST_F (ShortcutEditorTest, RemovingOneOfTwoKeysLeavesOneCapAndNarrowsTheRow)
{
    showInWindow();

    table.addKey ("file--new", ctrlShiftN);
    table.broadcast();
    auto* target = row ("file--new");
    const int wide = target->getItemWidth();
    auto* newControls = controls ("file--new");
    ASSERT_NE (newControls, nullptr);
    ASSERT_EQ (newControls->getNumKeyCaps(), 2);

    // The cap survives its own click; the key goes when the message comes.
    newControls->getKeyCap (0).getRemoveButton()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Still two: removing the key at once would take the cap away while its own button is handling
    // the press.
    EXPECT_EQ (table.getNumKeys ("file--new"), 2);
    ASSERT_TRUE (pumpUntil ([this] { return table.getNumKeys ("file--new") == 1; }));
    // The second key has moved up to index 0.
    EXPECT_EQ (table.getKey ("file--new", 0), ctrlShiftN);
    // The test never selected the row; pressing its remove button did.
    EXPECT_EQ (editor.getSelectedCommandIds(), std::vector<juce::String> { "file--new" });

    newControls = controls ("file--new");
    ASSERT_NE (newControls, nullptr);
    EXPECT_EQ (newControls->getNumKeyCaps(), 1);
    // Narrower by the removed cap and the gap of 4 that followed it.
    EXPECT_EQ (target->getItemWidth(), wide - capWidth ("CTRL + N", true) - 4);
    // The component gets its width in a later layout and may be wider than the row's content, so
    // only a lower bound is checked.
    EXPECT_TRUE (pumpUntil (
        [this, target] { return editor.getTree().getItemComponent (target)->getWidth() >= target->getItemWidth(); }));
}

TEST_F (ShortcutEditorTest, TheDeleteKeyClearsEverySelectedCommandAsItsModeAllows)
{
    table.addKey ("edit--undo", f5);
    // The second argument drops the earlier selection first. Only this first call does so; the
    // other two add to it.
    row ("file--new")->setSelected (true, true);
    row ("edit--undo")->setSelected (true, false);
    row ("edit--delete")->setSelected (true, false);
    int broadcasts = 0;
    struct Counter : Broadcaster::Listener
    {
        explicit Counter (int& c)
            : count (c)
        {
        }
        void broadcasterChanged (Broadcaster&) override { ++count; }
        int& count;
    } counter (broadcasts);
    // Added after F5 went in, so only what the delete key sets off is counted.
    table.addListener (&counter);

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    table.removeListener (&counter);

    // Three commands are handled, but the listeners are told once, at the end.
    EXPECT_EQ (broadcasts, 1);
    // New loses its only key. Undo drops the added F5 and keeps its default Ctrl+Z, and Delete
    // keeps both its keys.
    EXPECT_EQ (table.getNumKeys ("file--new"), 0);
    ASSERT_EQ (table.getNumKeys ("edit--undo"), 1);
    EXPECT_EQ (table.getKey ("edit--undo", 0), ctrlZ);
    EXPECT_EQ (table.getNumKeys ("edit--delete"), 2);
}

TEST_F (ShortcutEditorTest, ReturnAndSelectAllActOnTheRows)
{
    // With nothing selected the key is left to others.
    EXPECT_FALSE (editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    row ("edit--activate")->setSelected (true, true);
    // The key is used, yet no dialog opens, as this command's keys are fixed.
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (editor.getKeyBindingDialogBox(), nullptr);

    EXPECT_TRUE (editor.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ (editor.getTree().getNumSelectedItems(), editor.getTree().getNumRowsInTree());
    // Select all takes in the category rows too; the command ids leave out those four.
    EXPECT_EQ (editor.getSelectedCommandIds().size(), static_cast<std::size_t> (everyRow().size() - 4));

    editor.getTree().clearSelectedItems();
    row ("file--save")->setSelected (true, true);
    EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_NE (openDialog(), nullptr);
}

TEST_F (ShortcutEditorTest, ABoundKeyNamesItsUsersAndOkStillAddsIt)
{
    showInWindow();

    editor.showNewKeyBindingDialog ("file--new");
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getPrompt().getText(), "Press the key or combination of keys that will be assigned to the "
                                              "\"File > New\" function.");
    // Height without a conflict: the prompt's own height plus 140 for everything else. The
    // conflict text later adds exactly its own height.
    const int plainHeight = dialog->getHeight();
    EXPECT_EQ (plainHeight, dialog->getPrompt().getHeight() + 140);
    EXPECT_EQ (dialog->getWidth(), 400);
    EXPECT_TRUE (editor.getLocalBounds().contains (editor.getKeyBindingDialogBox()->getBounds()));

    // OK with nothing captured changes nothing and stays open.
    dialog->getOkButton().triggerClick();
    // Nothing is supposed to happen, so there is no condition to wait for; a fixed time gives a
    // wrongly closing dialog the chance to show itself.
    pumpUntil ([] { return false; }, 100);
    ASSERT_EQ (openDialog(), dialog);
    EXPECT_EQ (table.getNumKeys ("file--new"), 1);

    dialog->getKeyField().startCapture();
    // Undo's default key, so the dialog has a user to name as soon as the key is captured, before
    // OK is pressed.
    dialog->getKeyField().keyPressed (ctrlZ);
    EXPECT_EQ (dialog->getConflictText().getText(),
               "Key binding is already assigned to the following function(s):\n\nEdit > Undo\n");
    EXPECT_EQ (dialog->getConflictText().getTextColour(), theme::getColour (13));
    EXPECT_EQ (dialog->getHeight(), dialog->getPrompt().getHeight() + dialog->getConflictText().getHeight() + 140);
    EXPECT_GT (dialog->getHeight(), plainHeight);

    dialog->getOkButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return editor.getKeyBindingDialogBox() == nullptr; }));
    // The conflict only warns: New gains Ctrl+Z as its second key and Undo keeps it, which makes
    // two commands using it.
    ASSERT_EQ (table.getNumKeys ("file--new"), 2);
    EXPECT_EQ (table.getKey ("file--new", 1), ctrlZ);
    EXPECT_EQ (table.findCommandsUsingKey (ctrlZ).size(), 2u);
}

TEST_F (ShortcutEditorTest, TheDialogTakesSpecialKeysAndCancelChangesNothing)
{
    // A command with fixed keys gets no dialog at all.
    editor.showNewKeyBindingDialog ("edit--activate");
    EXPECT_EQ (editor.getKeyBindingDialogBox(), nullptr);

    editor.showNewKeyBindingDialog ("file--open");
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->getKeyField().startCapture();
    // By default a key field takes Escape as the end of the capture; the one in this dialog stores
    // it, so that Escape can be assigned too.
    EXPECT_TRUE (dialog->getKeyField().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (dialog->getKeyField().getKeyPress(), juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (dialog->getConflictText().getText(),
               "Key binding is already assigned to the following function(s):\n\nEdit > Cancel\n");

    dialog->getCancelButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return editor.getKeyBindingDialogBox() == nullptr; }));
    // The captured Escape is dropped and Open keeps its one key.
    EXPECT_EQ (table.getNumKeys ("file--open"), 1);
}
}

TEST_F (ShortcutEditorTest, TheListScrollsSidewaysOnlyWhenARowReachesPastItsWidth)
{
    showInWindow();
    auto& tree = editor.getTree();
    // The furthest right edge of all rows, each one's indent plus its width. Worked out once,
    // before the editor is resized below.
    const auto widestRowEnd = [&tree]
    {
        int end = 0;
        for (int r = 0; r < tree.getNumRowsInTree(); ++r)
        {
            auto* item = tree.getItemOnRow (r);
            end = juce::jmax (end, item->getItemPosition (false).getX() + item->getItemWidth());
        }
        return end;
    }();
    auto& viewport = *tree.getViewport();
    const auto scrollbar = viewport.getScrollBarThickness();

    // The editor's frame is a pixel at each side; the full list needs the
    // vertical scrollbar.
    for (const auto& [room, sideways] : { std::pair { 20, false }, { 1, false }, { 0, false }, { -30, true } })
    {
        SCOPED_TRACE (room);
        // 2 for the frame, then the widest row, the spare room and the vertical scrollbar. At room
        // 0 the widest row fits exactly and nothing scrolls sideways; at -30 it lacks 30 pixels
        // and the horizontal scrollbar must appear.
        editor.setSize (2 + widestRowEnd + room + scrollbar, 300);
        pumpUntil ([] { return false; }, 100);
        EXPECT_EQ (viewport.getHorizontalScrollBar().isVisible(), sideways);
        if (sideways)
        {
            EXPECT_GE (viewport.getViewedComponent()->getWidth(), widestRowEnd) << "the add buttons can be reached";
        }

        // Scrolled to the end, the last row shows whole above anything the
        // viewport draws.
        viewport.setViewPosition (0, viewport.getViewedComponent()->getHeight());
        // The position asked for lies past the end, and the viewport holds it to the furthest it
        // can scroll.
        auto* last = tree.getItemOnRow (tree.getNumRowsInTree() - 1);
        const auto lastRow =
            viewport.getLocalArea (tree.getItemComponent (last), tree.getItemComponent (last)->getLocalBounds());
        // The visible height leaves out a horizontal scrollbar, so in the -30 case the last row
        // has to end above it.
        EXPECT_LE (lastRow.getBottom(), viewport.getMaximumVisibleHeight()) << lastRow.toString();
    }
}
