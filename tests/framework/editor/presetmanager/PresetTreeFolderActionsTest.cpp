/*
 * Drives the folder commands of the preset tree from menu choice to outcome. A test sends a
 * command number straight to a tree node, answers the name dialog or alert with the fixture's
 * helpers, and then looks at the disk, the tree and the preset list. As the checks show, 1
 * restores the factory presets, 2 makes a folder, 3 renames, 4 deletes and 5 shows the directory.
 * Tests of refused actions compare a snapshot from before with one from after.
 */
#include "framework/core/platform/DesktopLauncher.h"
#include "framework/core/platform/DesktopTrash.h"
#include "framework/editor/dialogs/NewFolderDialog.h"
#include "framework/editor/dialogs/RenameFolderNameValidator.h"
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/editor/presetmanager/PresetTreeFixture.h"

namespace
{
// Compared as a whole with the alert on screen, so a change of wording in the program needs the
// same change here.
const char* const notRenamed =
    "Folder could not be renamed. Please ensure that you have permission to rename this folder.";
const char* const notDeleted =
    "The folder could not be deleted. Please ensure that you have permission to delete this folder.";

// A user library with the folders Pads (two presets, and Soft inside) and
// Leads, and a folder outside the library with a preset in it.
class PresetTreeFolders : public PresetTreeFixture
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        PresetTreeFixture::SetUp();
        // A skip or fatal failure in the base only ends the base's own function, so it has to be
        // looked up here. Without this return the window would be opened with no display.
        if (IsSkipped() || HasFatalFailure())
            return;
        writePreset ("Pads/Warm.xml", "Warm");
        writePreset ("Pads/Slow.xml", "Slow");
        // Soft and Leads stay empty. Warm and Slow are therefore the only presets in the library,
        // which the counts of two below rely on.
        presetsFolder().getChildFile ("Pads/Soft").createDirectory();
        presetsFolder().getChildFile ("Leads").createDirectory();
        outside.createDirectory();
        outside.getChildFile ("Keep.xml").replaceWithText ("keep");
        open (PresetManagerComponent::kBrowse);
        show();
        // The tests go straight to nodes below the root, so the root is opened here once the
        // folders are on disk.
        item ("[User]")->setOpen (true);
    }

    static juce::File trashed (const juce::String& name)
    {
        // The desktop trash keeps the items themselves in "files" and a record of each in "info".
        // The lookup is by plain name, so it suits only an item whose name was still free in the
        // trash.
        return desktoptrash::getTrashFolder().getChildFile ("files").getChildFile (name);
    }

    // Can use home in its initialiser because home belongs to a base class, which is built before
    // this member.
    const juce::File outside { home.folder.getChildFile ("elsewhere") };
};
} // namespace

TEST_F (PresetTreeFolders, NewFolderInAUserFolderShowsUpBelowIt)
{
    item ("[User]/Pads")->menuItemChosen (2);
    ASSERT_EQ (windowTitle(), "New Folder Name");
    enterName ("Dub");

    EXPECT_TRUE (presetsFolder().getChildFile ("Pads/Dub").isDirectory());
    ASSERT_NE (item ("[User]/Pads/Dub"), nullptr);
    // A node can exist below a closed parent, where the user would not see it, so the open state
    // is checked separately.
    EXPECT_TRUE (item ("[User]/Pads")->isOpen());
}

TEST_F (PresetTreeFolders, RenamingMovesTheFolderAndSelectsItUnderItsNewName)
{
    item ("[User]/Pads")->menuItemChosen (3);
    ASSERT_EQ (windowTitle(), "Rename Folder");
    // The dialog starts with the present name, which makes confirming it unchanged an ordinary
    // case; the next test covers that.
    EXPECT_EQ (nameDialog()->getEditor().getText(), "Pads");
    enterName ("Warm Pads");

    EXPECT_FALSE (presetsFolder().getChildFile ("Pads").exists());
    EXPECT_TRUE (presetsFolder().getChildFile ("Warm Pads/Warm.xml").existsAsFile());
    EXPECT_TRUE (presetsFolder().getChildFile ("Warm Pads/Soft").isDirectory());
    EXPECT_EQ (selectedFolder(), "[User]/Warm Pads");
    // The count means something only when the search has ended. The two presets found are Warm and
    // Slow under their new address.
    waitForSearch();
    EXPECT_EQ (manager->getPresets().size(), 2);
    EXPECT_EQ (item ("[User]/Pads"), nullptr);
}

TEST_F (PresetTreeFolders, RenamingToTheSameNameChangesNothing)
{
    const auto before = snapshot();
    item ("[User]/Pads")->menuItemChosen (3);
    enterName ("Pads");
    // Neither window may be left: the unchanged name ends the dialog quietly and is not reported
    // as a folder that already exists.
    EXPECT_EQ (findModal<WexModalDialogWindow>(), nullptr);
    EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
    EXPECT_EQ (snapshot(), before);
}

TEST_F (PresetTreeFolders, HostileNamesAreRefusedAndTouchNothing)
{
    const auto before = snapshot();
    // As child paths these would lead elsewhere: "../../x" climbs two levels, "/tmp/absolute"
    // replaces the library path altogether, "a/b" goes down into another folder and ".." is the
    // parent itself.
    for (const auto* name : { "../../x", "../Partsets", "/tmp/absolute", "a/b", ".." })
    {
        SCOPED_TRACE (name);
        item ("[User]/Pads")->menuItemChosen (3);
        enterName (name);
        EXPECT_EQ (alertText(), "This name cannot be used because it contains invalid letters.");
        // Clears whatever is still open, so that the next name meets a dialog of its own.
        closeAllDialogs();
    }
    EXPECT_EQ (snapshot(), before);
}

TEST_F (PresetTreeFolders, AFolderThatAppearsUnderTheNewNameIsNeverReplaced)
{
    item ("[User]/Pads")->menuItemChosen (3);
    auto* dialog = nameDialog();
    ASSERT_NE (dialog, nullptr);
    // The name is typed and confirmed step by step instead of with enterName, which leaves room to
    // act between the accepted name and the rename itself.
    dialog->getEditor().setText ("Bass", true);
    dialog->textEditorReturnKeyPressed (dialog->getEditor());
    // The name was free when it was checked; the folder comes before the
    // dialog's end is handled.
    ASSERT_TRUE (presetsFolder().getChildFile ("Bass").createDirectory());

    EXPECT_EQ (alertText(), notRenamed);
    // Both folders must stand side by side: Pads keeps its preset and is neither merged into Bass
    // nor put in its place.
    EXPECT_TRUE (presetsFolder().getChildFile ("Pads/Warm.xml").existsAsFile());
    EXPECT_TRUE (presetsFolder().getChildFile ("Bass").isDirectory());
    EXPECT_NE (item ("[User]/Pads"), nullptr);
}

TEST_F (PresetTreeFolders, ARenameAcceptedAfterTheTreeWentDoesNothing)
{
    item ("[User]/Pads")->menuItemChosen (3);
    auto* dialog = nameDialog();
    ASSERT_NE (dialog, nullptr);
    // Destroys the manager, and the tree with it, while the dialog is open. The dialog lives on,
    // so its pointer can still be used, but its result has to be handled without the node that
    // asked for it.
    manager.reset();
    dialog->getEditor().setText ("Gone", true);
    dialog->getOkButton().triggerClick();
    // The click is delivered as a message, so the message loop must run until the dialog has gone.
    // Checking the disk earlier would prove nothing, as the name would not have been handled yet.
    pumpUntil ([] { return findModal<WexModalDialogWindow>() == nullptr; });

    EXPECT_TRUE (presetsFolder().getChildFile ("Pads").isDirectory());
    EXPECT_FALSE (presetsFolder().getChildFile ("Gone").exists());
}

TEST_F (PresetTreeFolders, DeletingSendsTheFolderToTheTrashAndSelectsItsParent)
{
    // The folder to be deleted is selected first, so that the selection has to move to its parent.
    selectFolder ("[User]/Pads/Soft");
    ASSERT_NE (item ("[User]/Pads/Soft"), nullptr);
    item ("[User]/Pads/Soft")->menuItemChosen (4);
    EXPECT_EQ (alertText(), "Would you like to delete this folder and all of its contents?");
    reply (juce::KeyPress ('y'));

    EXPECT_FALSE (presetsFolder().getChildFile ("Pads/Soft").exists());
    EXPECT_TRUE (trashed ("Soft").isDirectory());
    // The record bears the item's name plus ".trashinfo" and tells where it came from, which is
    // what lets a desktop restore it.
    const auto info = desktoptrash::getTrashFolder().getChildFile ("info/Soft.trashinfo").loadFileAsString();
    EXPECT_TRUE (info.contains ("Path=" + presetsFolder().getChildFile ("Pads/Soft").getFullPathName()));
    EXPECT_EQ (item ("[User]/Pads/Soft"), nullptr);
    EXPECT_EQ (selectedFolder(), "[User]/Pads");
    // Soft was the only folder in Pads. Presets are not tree nodes, so Pads has nothing left to
    // open although it still holds two files.
    EXPECT_FALSE (item ("[User]/Pads")->mightContainSubItems());
    waitForSearch();
    EXPECT_EQ (manager->getPresets().size(), 2);
}

TEST_F (PresetTreeFolders, NoKeepsTheFolder)
{
    item ("[User]/Leads")->menuItemChosen (4);
    reply (juce::KeyPress ('n'));
    EXPECT_TRUE (presetsFolder().getChildFile ("Leads").isDirectory());
    EXPECT_NE (item ("[User]/Leads"), nullptr);
}

TEST_F (PresetTreeFolders, AFolderThatCannotGoToTheTrashStaysAndIsReported)
{
    // A regular file where the trash must be.
    desktoptrash::getTrashFolder().getParentDirectory().createDirectory();
    // With a file in this place the folders inside the trash cannot be made, so the move fails.
    // Delete must then report it and not fall back to removing the folder for good.
    desktoptrash::getTrashFolder().replaceWithText ("in the way");
    item ("[User]/Leads")->menuItemChosen (4);
    reply (juce::KeyPress ('y'));

    EXPECT_EQ (alertText(), notDeleted);
    EXPECT_TRUE (presetsFolder().getChildFile ("Leads").isDirectory());
    EXPECT_NE (item ("[User]/Leads"), nullptr);
}

TEST_F (PresetTreeFolders, AFolderGoneBeforeTheAnswerChangesNothing)
{
    item ("[User]/Leads")->menuItemChosen (4);
    // The folder vanishes while the question is still on screen, so the answer finds nothing to
    // delete.
    presetsFolder().getChildFile ("Leads").deleteRecursively();
    reply (juce::KeyPress ('y'));
    EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
    // The old node is expected to stay: this path ends without an alert and without listing the
    // folders again.
    EXPECT_NE (item ("[User]/Leads"), nullptr);
}

TEST_F (PresetTreeFolders, ALinkedFolderLeadingOutOfTheLibraryIsNeverChanged)
{
    ASSERT_TRUE (outside.createSymbolicLink (presetsFolder().getChildFile ("Away"), true));
    // The link was made after the root had been listed, so it gets a node only through a refresh.
    item ("[User]")->refresh();
    ASSERT_NE (item ("[User]/Away"), nullptr);
    // Taken after the link was made, otherwise the link itself would count as a change.
    const auto before = snapshot();

    item ("[User]/Away")->menuItemChosen (2);
    EXPECT_EQ (alertText(), juce::String (folderNotCreatedMessage));
    // Each alert is dismissed before the next command, so that the next text read belongs to that
    // command.
    reply (juce::KeyPress (juce::KeyPress::returnKey));

    // Rename is refused at once, before any name is asked for. Delete, below, asks its question
    // first and reports the refusal after the answer.
    item ("[User]/Away")->menuItemChosen (3);
    EXPECT_EQ (alertText(), notRenamed);
    reply (juce::KeyPress (juce::KeyPress::returnKey));

    item ("[User]/Away")->menuItemChosen (4);
    reply (juce::KeyPress ('y'));
    EXPECT_EQ (alertText(), notDeleted);
    reply (juce::KeyPress (juce::KeyPress::returnKey));

    std::vector<std::vector<std::string>> runs;
    // Records each program start in place of running it, and returns true as a start that worked
    // would.
    DesktopLauncher::setStarter (
        [&runs] (const std::vector<std::string>& arguments)
        {
            runs.push_back (arguments);
            return true;
        });
    item ("[User]/Away")->menuItemChosen (5);
    // The starter is shared by the whole process and holds a reference to the local runs, so it
    // must be taken out before this test ends.
    DesktopLauncher::setStarter (nullptr);

    EXPECT_TRUE (runs.empty());
    EXPECT_EQ (snapshot(), before);
}

TEST_F (PresetTreeFolders, AnAddressLeadingOutOfTheLibraryIsNeverChanged)
{
    // Nodes are named by the listing, but an address must be safe on its own.
    for (const auto* url : { "[User]/../Partsets", "[User]/../../../..", "[User]//etc" })
    {
        SCOPED_TRACE (url);
        // Added as a user folder, the kind that has rename and delete, so that only the address
        // can be the reason for a refusal.
        auto* hostile = addNode (*item ("[User]"), "x", url, PresetTreeViewItem::kUserFolder);
        const auto before = snapshot();
        hostile->menuItemChosen (4);
        reply (juce::KeyPress ('y'));
        hostile->menuItemChosen (3);
        closeAllDialogs();
        EXPECT_EQ (snapshot(), before);
        // A missing trash folder shows that the delete stopped before it prepared any move.
        EXPECT_FALSE (desktoptrash::getTrashFolder().exists());
    }
}

TEST_F (PresetTreeFolders, WithoutALibraryFolderNothingIsMade)
{
    // The library's place is taken by a regular file: its path resolves to
    // nothing, which must not become a path from the root.
    const auto library = presetsFolder();
    ASSERT_TRUE (library.deleteRecursively());
    ASSERT_TRUE (library.replaceWithText ("in the way"));
    item ("[User]")->menuItemChosen (2);
    EXPECT_EQ (alertText(), juce::String (folderNotCreatedMessage));
    // The failure is reported before a name is asked for, so the user does not type one in vain.
    EXPECT_EQ (findModal<WexModalDialogWindow>(), nullptr);
}

TEST_F (PresetTreeFolders, FolderActionsAreNotOfferedOnTheUserRoot)
{
    // Sent directly, past the menu, which has no such entries for the root. The handler itself has
    // to ignore them, and with no modal window open neither command can have asked anything.
    item ("[User]")->menuItemChosen (3);
    item ("[User]")->menuItemChosen (4);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (PresetTreeFolders, RestoringFactoryPresetsListsThemAllAgain)
{
    selectFolder ("[Fact]");
    const auto all = manager->getPresets().size();
    // One preset gets deleted below and the list should still have others.
    ASSERT_GT (all, 1);
    selectFound ({ manager->getPresets().getPreset (0).url });
    // Deleting a factory preset puts its address on a list in the preferences. Restoring empties
    // that list, as the last check confirms.
    manager->getFoundPresetsList().deletePresets ({ manager->getPresets().getPreset (0) });
    ASSERT_EQ (manager->getPresets().size(), all - 1);

    item ("[Fact]")->menuItemChosen (1);
    waitForSearch();
    EXPECT_EQ (manager->getPresets().size(), all);
    EXPECT_TRUE (preferences::getDeletedFactoryPresets (core.getProperties()).isEmpty());
}

TEST_F (PresetTreeFolders, RenamingToANameStartingWithATildeKeepsTheFolderInTheLibrary)
{
    item ("[User]/Pads")->menuItemChosen (3);
    enterName ("~x");

    EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
    // JUCE takes a path that starts with a tilde as absolute, so getChildFile would look in a home
    // folder. The expected path is therefore joined as text.
    EXPECT_TRUE (juce::File (presetsFolder().getFullPathName() + "/~x/Warm.xml").existsAsFile());
    EXPECT_FALSE (presetsFolder().getChildFile ("Pads").exists());
    EXPECT_EQ (selectedFolder(), "[User]/~x");
}

TEST_F (PresetTreeFolders, NamesTheFavouritesCannotHoldOrTooLongAreRefusedAndTheDialogKeepsThem)
{
    const auto before = snapshot();
    // Favourites are joined with commas, so a comma in a folder name would split one address into
    // two. 256 letters is one more than the 255 bytes that common Linux file systems allow for a
    // name.
    const std::pair<juce::String, const char*> cases[] = {
        { "Dub, Tape", "This name cannot be used because it contains invalid letters." },
        { juce::String::repeatedString ("a", 256), "This name is too long." },
    };
    for (const auto& [name, message] : cases)
    {
        SCOPED_TRACE (name);
        // New Folder and Rename Folder must apply the same rules to a name.
        for (auto command : { 2, 3 })
        {
            item ("[User]/Pads")->menuItemChosen (command);
            enterName (name);
            EXPECT_EQ (alertText(), message);
            reply (juce::KeyPress (juce::KeyPress::returnKey));
            // Once the alert is dismissed, the name dialog is still there with the text as typed,
            // ready to be corrected.
            ASSERT_NE (nameDialog(), nullptr);
            EXPECT_EQ (nameDialog()->getEditor().getText(), name);
            closeAllDialogs();
        }
    }
    EXPECT_EQ (snapshot(), before);
}

TEST_F (PresetTreeFolders, FavouritesRecentsAndTheCurrentPresetFollowARenamedFolder)
{
    ASSERT_TRUE (core.loadPreset ("[User]/Pads/Warm.xml"));
    // Recents are listed newest first, so Slow, added last, is expected in front. The Leads preset
    // has no file; only its address matters here.
    core.addRecentPreset ("[User]/Leads/Keep.xml");
    core.addRecentPreset ("[User]/Pads/Slow.xml");
    manager->getFavourites().addIfNotAlreadyThere ("[User]/Pads/Warm.xml");
    // Begins with the same letters as the renamed folder but lies in another one. A match on bare
    // text would turn it into "[User]/Warm Padsy/Other.xml".
    manager->getFavourites().addIfNotAlreadyThere ("[User]/Padsy/Other.xml");
    core.getDocumentState().setFolderUrl ("[User]/Pads/Soft");

    item ("[User]/Pads")->menuItemChosen (3);
    enterName ("Warm Pads");

    ASSERT_TRUE (presetsFolder().getChildFile ("Warm Pads/Warm.xml").existsAsFile());
    EXPECT_EQ (manager->getFavourites().joinWithCommas(), "[User]/Warm Pads/Warm.xml,[User]/Padsy/Other.xml");
    EXPECT_EQ (recentUrls(), (juce::StringArray { "[User]/Warm Pads/Slow.xml", "[User]/Leads/Keep.xml" }));
    EXPECT_EQ (currentUrl(), "[User]/Warm Pads/Warm.xml");
    EXPECT_EQ (core.getDocumentState().getFolderUrl(), "[User]/Warm Pads/Soft");
}

TEST_F (PresetTreeFolders, ADeletedFolderTakesItsPresetsOutOfFavouritesRecentsAndTheCurrentDocument)
{
    ASSERT_TRUE (core.loadPreset ("[User]/Pads/Warm.xml"));
    core.addRecentPreset ("[User]/Leads/Keep.xml");
    core.addRecentPreset ("[User]/Pads/Slow.xml");
    manager->getFavourites().addIfNotAlreadyThere ("[User]/Pads/Warm.xml");
    manager->getFavourites().addIfNotAlreadyThere ("[Fact]/3");
    core.getDocumentState().setFolderUrl ("[User]/Pads/Soft");

    item ("[User]/Pads")->menuItemChosen (4);
    reply (juce::KeyPress ('y'));

    ASSERT_FALSE (presetsFolder().getChildFile ("Pads").exists());
    EXPECT_EQ (manager->getFavourites().joinWithCommas(), "[Fact]/3");
    EXPECT_EQ (recentUrls(), juce::StringArray ("[User]/Leads/Keep.xml"));
    // Which address the document gets is left open; it just may not point into the deleted folder.
    EXPECT_FALSE (currentUrl().startsWith ("[User]/Pads/"));
    // The browsed folder was Pads/Soft. As Pads went with it, the address falls back to the parent
    // of the deleted folder.
    EXPECT_EQ (core.getDocumentState().getFolderUrl(), "[User]");
    // Saving to the former address would bring the deleted folder back, so the save has to
    // decline, and the last check makes sure that no folder was made.
    EXPECT_FALSE (editor.saveIfUserPreset());
    EXPECT_FALSE (presetsFolder().getChildFile ("Pads").exists());
}
