/*
 * Follows a new folder's name from the dialog to the disk, first through the validator alone and
 * then through the whole dialog. The fixture makes a throwaway library that already holds one
 * folder, and enter() opens the dialog on a parent path, fills in a name and presses OK. The
 * outcome shows in three places: the alert on screen, the dialog window being open or gone, and
 * the folder passed to the callback, which the fixture keeps in created. A made folder is reported
 * through the message loop, so tests pump until created is set before they read it.
 */
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/editor/dialogs/NewFolderDialog.h"
#include "framework/editor/dialogs/NewFolderNameValidator.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <optional>

namespace
{
class NewFolderDialogTest : public DialogTest
{
protected:
    NewFolderDialogTest()
    {
        // Makes root as well, since createDirectory() creates missing parents.
        library.createDirectory();
        // The name already taken that the validator's table runs into.
        library.getChildFile ("Delays").createDirectory();
        manager.setSize (300, 200);
    }
    ~NewFolderDialogTest() override { root.deleteRecursively(); }

    // Opens the dialog, types the name and presses OK.
    GenericNameDialog* enter (const juce::String& parentPath, const juce::String& name)
    {
        // The callback is the one place that sets created, so an empty created means no folder was
        // passed on.
        showNewFolderDialog (parentPath, &manager, nullptr, [this] (const juce::File& f) { created = f; });
        auto* dialog = nameDialogIn (findModal<WexModalDialogWindow>());
        if (dialog != nullptr)
        {
            dialog->getEditor().setText (name, true);
            // The click is only posted as a message: enter() returns before the name has been
            // judged.
            dialog->getOkButton().triggerClick();
        }
        // Null when no name dialog opened, so callers assert on it first.
        return dialog;
    }

    // The random part of the name keeps test runs from sharing a folder. Declared before library,
    // whose path is built from it.
    const juce::File root { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("echolith-folders-" + juce::Uuid().toString()) };
    const juce::File library { root.getChildFile ("Presets") };
    juce::Component manager;
    std::optional<juce::File> created;
};

TEST_F (NewFolderDialogTest, TheValidatorAcceptsOnlyFreshSafeNames)
{
    // A null refusal means the name is accepted; otherwise it is the message the alert must end
    // with.
    struct Case
    {
        juce::String name;
        const char* refusal;
    };
    // Dots count at the front only: "..hidden dots.." is refused while "dots.." passes. The length
    // limit is tried from both sides, 255 letters accepted and 256 refused.
    const Case cases[] = {
        { "", NewFolderNameValidator::emptyNameMessage },
        { "Delays", NewFolderNameValidator::existingNameMessage },
        { "../../x", libraryname::unsafeNameMessage },
        { "a/b", libraryname::unsafeNameMessage },
        { ".", libraryname::unsafeNameMessage },
        { "..", libraryname::unsafeNameMessage },
        { "tab\tname", libraryname::unsafeNameMessage },
        { juce::String ("bell") + juce::String::charToString (0x7f), libraryname::unsafeNameMessage },
        { "Tape Echoes", nullptr },
        // Folders follow the preset names' rule: the favourites are stored
        // comma-separated, and hidden folders are never listed.
        { "Dub, Tape", libraryname::unsafeNameMessage },
        { "..hidden dots..", libraryname::unsafeNameMessage },
        { "a\\b", libraryname::unsafeNameMessage },
        { "~x", nullptr },
        { "~", nullptr },
        { "-x", nullptr },
        { "dots..", nullptr },
        { juce::String::repeatedString ("a", 255), nullptr },
        { juce::String::repeatedString ("a", 256), libraryname::tooLongMessage },
        { juce::String (juce::CharPointer_UTF8 ("\xc3\x89"
                                                "chos \xe2\x9c\x93")),
          nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new counter for each name, so one confirmation belongs to this name alone.
        CountingConfirmation confirmation;
        NewFolderNameValidator (library.getFullPathName()).validate (&manager, c.name, &confirmation);
        if (c.refusal == nullptr)
        {
            EXPECT_EQ (confirmation.count, 1);
            EXPECT_EQ (findModal<juce::AlertWindow>(), nullptr);
        }
        else
        {
            EXPECT_EQ (confirmation.count, 0);
            EXPECT_TRUE (alertText().endsWith (c.refusal));
        }
        // An alert left from a refused name would fail the next accepted one, which expects none
        // on screen: "Tape Echoes" comes right after a refusal. Closing takes a few messages,
        // hence the wait.
        cancelAllModalComponents();
        pumpUntil ([] { return findModal<juce::AlertWindow>() == nullptr; });
    }
}

TEST_F (NewFolderDialogTest, AnAcceptedNameMakesTheFolderWithoutItsBlanks)
{
    ASSERT_NE (enter (library.getFullPathName(), "  Dub Echoes  "), nullptr);
    ASSERT_TRUE (pumpUntil ([this] { return created.has_value(); }));
    EXPECT_EQ (*created, library.getChildFile ("Dub Echoes"));
    EXPECT_TRUE (created->isDirectory());
}

TEST_F (NewFolderDialogTest, ARefusedNameWarnsOverTheDialogAndLeavesItOpen)
{
    auto* dialog = enter (library.getFullPathName(), "../../outside");
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (alertText().endsWith (libraryname::unsafeNameMessage));
    EXPECT_NE (findModal<WexModalDialogWindow>(), nullptr);
    EXPECT_FALSE (root.getChildFile ("outside").exists());
    EXPECT_FALSE (created.has_value());
}

TEST_F (NewFolderDialogTest, AFolderThatCannotBeMadeIsReportedAndNotPassedOn)
{
    // Permissions stop nothing for root, a regular file in the way does.
    const auto blocker = root.getChildFile ("not-a-folder");
    // "Echoes" passes as a name, but no folder can be made inside a regular file, so it is the
    // creation that fails.
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    ASSERT_NE (enter (blocker.getFullPathName(), "Echoes"), nullptr);
    EXPECT_TRUE (alertText().endsWith (
        "Folder could not be created. Please ensure that you have permission to create this folder."));
    // Unlike after a refused name, the dialog has closed: the name itself was accepted.
    EXPECT_EQ (findModal<WexModalDialogWindow>(), nullptr);
    EXPECT_FALSE (created.has_value());
}

}

TEST_F (NewFolderDialogTest, ANameStartingWithATildeMakesThatFolderInTheLibrary)
{
    ASSERT_NE (enter (library.getFullPathName(), "~x"), nullptr);
    ASSERT_TRUE (pumpUntil ([this] { return created.has_value(); }));
    // The expected path is joined as text because getChildFile() takes a name starting with "~"
    // for an absolute path and would leave the library.
    EXPECT_EQ (created->getFullPathName(), library.getFullPathName() + "/~x");
    EXPECT_TRUE (created->isDirectory());
}

TEST_F (NewFolderDialogTest, AnOverLongNameIsCalledTooLongAndTheDialogKeepsIt)
{
    // One letter past the longest accepted name.
    const auto name = juce::String::repeatedString ("a", 256);
    auto* dialog = enter (library.getFullPathName(), name);
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (alertText().endsWith (libraryname::tooLongMessage));
    // The alert lies over the dialog, so it has to go before the dialog can be looked at by
    // itself.
    if (auto* alert = findModal<juce::AlertWindow>())
        alert->exitModalState (0);
    pumpUntil ([] { return findModal<juce::AlertWindow>() == nullptr; });
    ASSERT_NE (findModal<WexModalDialogWindow>(), nullptr);
    // The whole name is still there to be shortened; it is neither cut to 255 letters nor emptied.
    EXPECT_EQ (dialog->getEditor().getText(), name);
    EXPECT_FALSE (created.has_value());
}
