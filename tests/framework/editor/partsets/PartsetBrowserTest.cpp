/*
 * Drives the partset browser inside a real editor window. Command 1023 with a group id opens it in
 * a hover box; the tests then select rows, press keys or click buttons, and check the tree, the
 * Mix value, the modified flag, the library's deleted list and the files on disk. Trying a partset
 * changes Mix at once, and hiding a factory partset waits in the browser until OK, but removing a
 * user partset moves its file as soon as the alert is answered. Closing is asynchronous, so a test
 * pumps until browser() is null before it reads what was kept.
 */
#include "framework/core/platform/DesktopTrash.h"
#include "framework/editor/partsets/PartsetTreeItems.h"
#include "framework/presets/ModifiedFlag.h"
#include "tests/framework/editor/partsets/PartsetTestSupport.h"

namespace
{
class PartsetBrowserTest : public PartsetTest
{
protected:
    // Gives null when no browser came up, so callers assert on it. The pointer is good only while
    // that browser is open; after OK, Cancel or a closing key, call this again.
    PartsetBrowserComponent* open()
    {
        core.handleUICommand (1023, PartsetTestProcessor::ampId);
        return browser();
    }

    // The leaves as "name url" lines.
    static juce::StringArray rows (PartsetBrowserComponent& shown)
    {
        juce::StringArray lines;
        auto* root = shown.getTree().getRootItem();
        for (int i = 0; i < root->getNumSubItems(); ++i)
            if (auto* node = dynamic_cast<NodePartsetTreeViewItem*> (root->getSubItem (i)))
                lines.add (node->getName() + " " + node->getUrl());
        return lines;
    }

    // Indexes count the root's children, factory partsets first. Passing false keeps earlier rows
    // selected, so calls add up: { 0 } and then { 1 } leaves both selected.
    static void select (PartsetBrowserComponent& shown, std::initializer_list<int> leaves)
    {
        auto* root = shown.getTree().getRootItem();
        for (int i : leaves)
            root->getSubItem (i)->setSelected (true, false);
    }

    // Goes through the window's peer, so the key lands on whatever has keyboard focus; focus the
    // tree first. False means there is no peer or nothing used the key.
    bool pressKey (const juce::KeyPress& key)
    {
        auto* peer = editor->getPeer();
        return peer != nullptr && peer->handleKeyPress (key);
    }

    float mix() { return core.getNormalized (0); }
};

TEST_F (PartsetBrowserTest, OpensAtTheGroupsPlaceWithFactoryThenUserPartsetsAndTheTreeFocused)
{
    // "C" and "b" differ in case on purpose: the list puts b first, though a plain character
    // comparison would put C first.
    writeUserPartset ("C.xml", 0.5f);
    writeUserPartset ("b.xml", 0.6f);
    userFolder().getChildFile ("notes.txt").replaceWithText ("x");
    core.getPartsetLibrary().setDeletedFactoryPartsets ("Amp", { "[FPrt]/2" });

    auto* shown = open();
    ASSERT_NE (shown, nullptr);
    // Only the size is compared here; the position belongs to the hover box around the browser,
    // checked next against the group's own 40, 30.
    EXPECT_EQ (shown->getBoundsInParent().withZeroOrigin(), juce::Rectangle<int> (230, 300));
    EXPECT_EQ (shown->getParentComponent()->getPosition(), juce::Point<int> (40, 30));
    // Hidden factory partsets keep their numbers, so the others keep their addresses.
    EXPECT_EQ (rows (*shown),
               juce::StringArray ({ "Warm [FPrt]/1", "Dark [FPrt]/3", "b [Part]/Amp/b.xml", "C [Part]/Amp/C.xml" }));
    EXPECT_EQ (shown->getTree().getRootItem()->getItemHeight(), 22);
    EXPECT_EQ (shown->getTree().getRootItem()->getSubItem (0)->getItemHeight(), 23);
    // Passing true also accepts focus on a child of the tree.
    EXPECT_TRUE (pumpUntil ([&] { return shown->getTree().hasKeyboardFocus (true); }));
}

// No address could bring such a file back to be loaded or removed.
TEST_F (PartsetBrowserTest, APartsetNamedWithAControlCharacterIsNotListed)
{
    writeUserPartset ("b.xml", 0.6f);
    writeUserPartset ("Odd\nOne.xml", 0.5f);
    // The escape ends at 7f because T is not a hex digit, so the name holds the delete character
    // followed by "Two".
    writeUserPartset ("Odd\x7fTwo.xml", 0.5f);

    auto* shown = open();
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (rows (*shown),
               juce::StringArray ({ "Warm [FPrt]/1", "Bright [FPrt]/2", "Dark [FPrt]/3", "b [Part]/Amp/b.xml" }));
}

TEST_F (PartsetBrowserTest, AnIdTheLibraryDoesNotHoldOpensNothing)
{
    // The command counts as handled even though only id 7 is registered.
    EXPECT_TRUE (core.handleUICommand (1023, 99));
    EXPECT_EQ (browser(), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PartsetBrowserTest, SelectingTriesAPartsetAndOnlyOkKeepsIt)
{
    struct Case
    {
        const char* how;
        bool kept;
    };
    for (const auto& c :
         { Case { "OK", true }, Case { "Cancel", false }, Case { "Escape", false }, Case { "Return", true } })
    {
        SCOPED_TRACE (c.how);
        // The OK round leaves Mix at 0.1 and the flag set, so both are put back before each round.
        core.setParameterValue (0, 0, 0.2f);
        core.getDocumentState().markSaved();

        auto* shown = open();
        ASSERT_NE (shown, nullptr);
        select (*shown, { 0 });
        EXPECT_FLOAT_EQ (mix(), 0.4f);
        // Row 0 is still selected, yet the row selected last decides: Mix goes from 0.2 to 0.4
        // (Warm) and then to 0.1 (Dark).
        select (*shown, { 2 });
        EXPECT_FLOAT_EQ (mix(), 0.1f);

        const juce::String how (c.how);
        ASSERT_TRUE (focus (shown->getTree()));
        if (how == "OK")
            shown->getOkButton().triggerClick();
        else if (how == "Cancel")
            shown->getCancelButton().triggerClick();
        else
            EXPECT_TRUE (pressKey (how == "Escape" ? juce::KeyPress (juce::KeyPress::escapeKey)
                                                   : juce::KeyPress (juce::KeyPress::returnKey)));
        EXPECT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
        // A cancelled trial returns to the 0.2 from before the browser opened, and the flag stays
        // clear as well.
        EXPECT_FLOAT_EQ (mix(), c.kept ? 0.1f : 0.2f);
        EXPECT_EQ (core.getModifiedFlag()->isModified(), c.kept);
    }
}

TEST_F (PartsetBrowserTest, HiddenFactoryPartsetsAreStoredOnlyOnOk)
{
    // Cancel runs first: it must store nothing, so the OK round again starts with all three
    // factory rows.
    for (const bool ok : { false, true })
    {
        SCOPED_TRACE (ok ? "OK" : "Cancel");
        auto* shown = open();
        ASSERT_NE (shown, nullptr);
        select (*shown, { 0 });
        select (*shown, { 1 });
        shown->getTree().getRootItem()->setSelected (true, false);
        shown->askToRemoveSelected();
        // The root goes with the others and is not removed itself.
        EXPECT_EQ (alertMessage(), "Are you sure you want to remove the selected partsets?");
        ASSERT_TRUE (answerAlert ("Yes"));
        // The rows go as soon as Yes is clicked, before OK or Cancel decides whether the library
        // learns of it.
        EXPECT_EQ (rows (*shown), juce::StringArray ({ "Dark [FPrt]/3" }));

        (ok ? shown->getOkButton() : shown->getCancelButton()).triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return browser() == nullptr; }));
        EXPECT_EQ (core.getPartsetLibrary().getDeletedFactoryPartsets ("Amp"),
                   ok ? juce::StringArray ({ "[FPrt]/1", "[FPrt]/2" }) : juce::StringArray());
    }

    // The OK round left Warm and Bright hidden, so this browser opens with Dark alone. Menu result
    // 1 on the root brings all three back and empties the browser's own list.
    auto* shown = open();
    ASSERT_NE (shown, nullptr);
    auto& root = *dynamic_cast<RootPartsetTreeViewItem*> (shown->getTree().getRootItem());
    root.handleMenuResult (1);
    EXPECT_EQ (rows (*shown).size(), 3);
    EXPECT_TRUE (shown->getDeletedFactoryPartsets().isEmpty());
}

TEST_F (PartsetBrowserTest, RemovalAsksInTheSingularAndNoKeepsEverything)
{
    auto* shown = open();
    ASSERT_NE (shown, nullptr);
    select (*shown, { 1 });
    ASSERT_TRUE (focus (shown->getTree()));
    // The Delete key leads to the same question as askToRemoveSelected(), here worded for a single
    // row.
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (alertMessage(), "Are you sure you want to remove the selected partset?");
    ASSERT_TRUE (answerAlert ("No"));
    EXPECT_EQ (rows (*shown).size(), 3);

    // Only the root selected: nothing to ask.
    shown->getTree().clearSelectedItems();
    shown->getTree().getRootItem()->setSelected (true, true);
    shown->askToRemoveSelected();
    // The condition is never true, so this pumps for its whole limit and gives a late alert time
    // to show up before the next check.
    pumpUntil ([] { return false; }, 100);
    EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
}

TEST_F (PartsetBrowserTest, RemovedUserPartsetsGoToTheTrashAndAFailureIsReported)
{
    writeUserPartset ("Keep.xml", 0.5f);
    writeUserPartset ("Gone.xml", 0.6f);
    const auto trash = desktoptrash::getTrashFolder();
    // Starts without a trash, so the Gone.xml found there later can only come from this removal.
    trash.deleteRecursively();

    auto* shown = open();
    ASSERT_NE (shown, nullptr);
    // Rows 0 to 2 are the factory partsets and Gone sorts before Keep, so Gone is row 3. Once it
    // is removed Keep moves up to row 3, which is why the same index is used again below.
    select (*shown, { 3 });
    shown->askToRemoveSelected();
    ASSERT_TRUE (answerAlert ("Yes"));
    // The file has moved without any click on OK.
    EXPECT_FALSE (userFolder().getChildFile ("Gone.xml").exists());
    EXPECT_TRUE (trash.getChildFile ("files/Gone.xml").existsAsFile());
    EXPECT_EQ (rows (*shown),
               juce::StringArray ({ "Warm [FPrt]/1", "Bright [FPrt]/2", "Dark [FPrt]/3", "Keep [Part]/Amp/Keep.xml" }));

    // A trash that is a file takes nothing: the partset stays and is listed.
    trash.deleteRecursively();
    trash.replaceWithText ("not a folder");
    select (*shown, { 3 });
    shown->askToRemoveSelected();
    ASSERT_TRUE (answerAlert ("Yes"));
    // This is a second alert, shown after the question was answered with Yes.
    EXPECT_EQ (alertMessage(), PartsetBrowserComponent::trashFailedMessage);
    EXPECT_TRUE (userFolder().getChildFile ("Keep.xml").existsAsFile());
    EXPECT_EQ (rows (*shown).size(), 4);
    // The fixture cleans only the user folder, so the file standing in for the trash is deleted
    // here.
    trash.deleteFile();
}
}
