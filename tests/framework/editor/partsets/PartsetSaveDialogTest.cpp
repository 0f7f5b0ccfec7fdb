/*
 * Tests saving a group's current values as a user partset, first through the name validator alone
 * and then through the dialog that command 1024 opens. OK passes the typed name to the validator,
 * which refuses it, asks before replacing an existing file, or lets the save go on. A successful
 * save closes the dialog and leaves an XML file in the group's user folder, which the tests read
 * back from disk. Alerts and windows come and go through the message loop, so each step waits for
 * the one before it.
 */
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/editor/partsets/PartsetNameValidator.h"
#include "framework/editor/partsets/PartsetSaveDialog.h"
#include "tests/framework/editor/partsets/PartsetTestSupport.h"

namespace
{
class PartsetSaveDialogTest : public PartsetTest
{
protected:
    // Counts calls instead of setting a flag, so a name confirmed twice fails as well.
    struct Confirmation : ValidatorConfirmation
    {
        void confirm() override { ++count; }
        int count = 0;
    };

    GenericNameDialog* openDialog()
    {
        core.handleUICommand (1024, PartsetTestProcessor::ampId);
        pumpUntil ([] { return findModal<WexModalDialogWindow>() != nullptr; });
        return nameDialogIn (findModal<WexModalDialogWindow>());
    }

    // The click is handled only when the message loop next runs, so nothing has been saved or
    // asked yet on return. Follow it with a wait for an alert or for the dialog to close.
    static void enter (GenericNameDialog& dialog, const juce::String& name)
    {
        dialog.getEditor().setText (name, true);
        dialog.getOkButton().triggerClick();
    }

    static bool dialogClosed()
    {
        return pumpUntil ([] { return findModal<WexModalDialogWindow>() == nullptr; });
    }

    // Null when the file is missing or is not well-formed XML.
    std::unique_ptr<juce::XmlElement> readBack (const juce::String& fileName)
    {
        return juce::parseXML (userFolder().getChildFile (fileName));
    }
};

TEST_F (PartsetSaveDialogTest, TheValidatorRefusesEmptyAndPathLikeNames)
{
    userFolder().createDirectory();
    // A null refusal marks a name that must be accepted.
    struct Case
    {
        juce::String name;
        const char* refusal;
    };
    // Dots are refused only where they make a path: ".." fails but "..dots and (marks)!" passes.
    // The long names probe the limit with ".xml" added: 251 letters give a file name of 255 and
    // pass, 252 give 256 and are refused.
    const Case cases[] = {
        { "", PartsetNameValidator::emptyNameMessage },
        { "a/b", PartsetNameValidator::invalidNameMessage },
        { "a\\b", PartsetNameValidator::invalidNameMessage },
        { "../../x", PartsetNameValidator::invalidNameMessage },
        { "..", PartsetNameValidator::invalidNameMessage },
        { "line\nbreak", PartsetNameValidator::invalidNameMessage },
        { "Lead Echo", nullptr },
        { "..dots and (marks)!", nullptr },
        { "~x", nullptr },
        { juce::String::repeatedString ("a", 251), nullptr },
        { juce::String::repeatedString ("a", 252), libraryname::tooLongMessage },
    };
    juce::Component parent;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Confirmation confirmation;
        PartsetNameValidator (userFolder().getFullPathName()).validate (&parent, c.name, &confirmation);
        // An accepted name is confirmed exactly once, before validate() returns, and shows no
        // alert; a refused one is never confirmed.
        EXPECT_EQ (confirmation.count, c.refusal == nullptr ? 1 : 0);
        EXPECT_EQ (alertMessage(), c.refusal == nullptr ? juce::String() : juce::String (c.refusal));
        // The alert must be gone before the next case, which would otherwise read this one's
        // message.
        cancelAllModalComponents();
        pumpUntil ([] { return findModal<juce::AlertWindow>() == nullptr; });
    }
}

TEST_F (PartsetSaveDialogTest, OkWritesTheGroupsValuesUnderTheTrimmedNameAndTheFileLoadsBack)
{
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (findModal<WexModalDialogWindow>()->getName(), "Save Partial Preset");
    enter (*dialog, "  Lead Echo  ");
    ASSERT_TRUE (dialogClosed());

    const auto saved = readBack ("Lead Echo.xml");
    ASSERT_NE (saved, nullptr);
    EXPECT_TRUE (saved->hasTagName ("Partset"));
    EXPECT_EQ (saved->getStringAttribute ("Name"), "Lead Echo");
    ASSERT_NE (saved->getChildByName ("Parameters"), nullptr);
    // Mix is the 0.2 set by the fixture. It is stored as a float and read as a double, so the two
    // are not exactly equal.
    EXPECT_NEAR (saved->getChildByName ("Parameters")->getDoubleAttribute ("Mix"), 0.2, 1e-6);

    // Moves Mix away from the saved value, so the 0.2 below can only come from the file.
    core.setParameterValue (0, 0, 0.7f);
    EXPECT_TRUE (core.loadPartset (PartsetTestProcessor::ampId, "[Part]/Amp/Lead Echo.xml"));
    EXPECT_FLOAT_EQ (core.getNormalized (0), 0.2f);
}

TEST_F (PartsetSaveDialogTest, AnExistingNameIsReplacedOnlyAfterYes)
{
    // The file holds 0.9 and the processor 0.2, so the Mix read back tells whether the file was
    // replaced.
    writeUserPartset ("Old.xml", 0.9f);
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    enter (*dialog, "Old");
    EXPECT_EQ (alertMessage(), PartsetNameValidator::replaceQuestion);
    ASSERT_TRUE (answerAlert ("No"));
    // No returns to the open dialog, so the same pointer serves for the second try.
    EXPECT_NE (findModal<WexModalDialogWindow>(), nullptr);
    EXPECT_NEAR (readBack ("Old.xml")->getChildByName ("Parameters")->getDoubleAttribute ("Mix"), 0.9, 1e-6);

    enter (*dialog, "Old");
    ASSERT_TRUE (answerAlert ("Yes"));
    ASSERT_TRUE (dialogClosed());
    EXPECT_NEAR (readBack ("Old.xml")->getChildByName ("Parameters")->getDoubleAttribute ("Mix"), 0.2, 1e-6);
}

TEST_F (PartsetSaveDialogTest, CancelEscapeAndTheCloseButtonWriteNothing)
{
    for (const char* how : { "Cancel", "Escape", "close" })
    {
        SCOPED_TRACE (how);
        auto* dialog = openDialog();
        ASSERT_NE (dialog, nullptr);
        // With a valid name typed in, a save by mistake would leave Unsaved.xml behind.
        dialog->getEditor().setText ("Unsaved", true);
        const juce::String way (how);
        if (way == "Cancel")
            dialog->getCancelButton().triggerClick();
        else if (way == "Escape")
            dialog->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            findModal<WexModalDialogWindow>()->closeButtonPressed();
        // The old window must be gone before the next round, or openDialog() could find it instead
        // of the new one.
        ASSERT_TRUE (dialogClosed());
    }
    // One check covers all three ways, since nothing deletes the file between rounds.
    EXPECT_FALSE (userFolder().getChildFile ("Unsaved.xml").exists());
}

TEST_F (PartsetSaveDialogTest, AFailedWriteIsReportedAndKeepsWhatWasThere)
{
    // A non-empty folder where the file goes cannot be replaced.
    userFolder().getChildFile ("Busy.xml/inside").create();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    enter (*dialog, "Busy");
    // A folder of that name also counts as existing, so the replace question comes before the
    // write fails.
    ASSERT_TRUE (answerAlert ("Yes"));
    EXPECT_EQ (alertMessage(), partsetsave::cannotWriteMessage);
    EXPECT_TRUE (userFolder().getChildFile ("Busy.xml/inside").existsAsFile());
}

TEST_F (PartsetSaveDialogTest, NoFolderForTheGroupShowsTheWriteErrorAndNoDialog)
{
    // A plain file now holds the folder's path, so the folder cannot be created.
    userFolder().deleteRecursively();
    userFolder().replaceWithText ("a file where the folder goes");
    EXPECT_TRUE (core.handleUICommand (1024, PartsetTestProcessor::ampId));
    EXPECT_EQ (alertMessage(), partsetsave::cannotWriteMessage);
    EXPECT_EQ (findModal<WexModalDialogWindow>(), nullptr);
    cancelAllModalComponents();
    userFolder().deleteFile();

    // The path is free again, so here it is the unregistered id that keeps the dialog away.
    EXPECT_TRUE (core.handleUICommand (1024, 99));
    EXPECT_EQ (findModal<WexModalDialogWindow>(), nullptr);
}
}
