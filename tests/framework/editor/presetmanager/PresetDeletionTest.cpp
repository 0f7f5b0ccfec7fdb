/*
 * Follows preset deletion from the question, through the answer, to its effects on disk, in the
 * found list, in the favourites, in the recent presets and in the loaded document. Some tests
 * start from the selection, as a user would; others hand descriptors to confirmDelete, which asks
 * first, or to deletePresets, which goes straight to work. User files move to the desktop trash,
 * factory programs are only recorded as hidden, and what cannot be removed stays listed, in most
 * cases with a report. The fixture's presets, favourites and trash folder are shared state that
 * each test checks afterwards.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/DesktopTrash.h"
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

namespace
{
// Three user presets shown in the browser, one of them a favourite.
class PresetDeletion : public PresetManagerFixture
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        PresetManagerFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before a window is opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (auto name : { "A", "B", "C" })
            writePreset (juce::String (name) + ".xml", name);
        core.getDocumentState().setFolderUrl ("[User]");
        open (PresetManagerComponent::kBrowse);
        show();
        // A is the favourite, so tests can tell whether a deletion also drops the favourites entry
        // or leaves it alone.
        manager->getFavourites().addIfNotAlreadyThere ("[User]/A.xml");
    }

    FoundPresetsList& list() { return manager->getFoundPresetsList(); }

    static juce::File trashed (const juce::String& name)
    {
        // The trash keeps the moved files in its "files" subfolder. The returned path need not
        // exist, so it also serves for checking absence.
        return desktoptrash::getTrashFolder().getChildFile ("files").getChildFile (name);
    }

    // Fills in only these four fields and leaves the rest of the descriptor at its defaults.
    static PresetDescriptor describe (const juce::String& url, const juce::String& name, int kind, bool inBank)
    {
        PresetDescriptor preset;
        preset.url = url;
        preset.name = name;
        preset.kind = kind;
        preset.inBank = inBank;
        return preset;
    }
};
} // namespace

TEST_F (PresetDeletion, TwoUserPresetsAreAskedInThePluralAndGoToTheTrash)
{
    selectFound ({ "[User]/A.xml", "[User]/B.xml" });
    list().deleteKeyPressed (view());
    EXPECT_EQ (alertText(), "Are you sure you want to remove the selected presets?");
    // What was selected when the question came is what goes.
    selectFound ({ "[User]/C.xml" });
    answer (juce::KeyPress ('y'));

    EXPECT_FALSE (presetsFolder().getChildFile ("A.xml").exists());
    EXPECT_FALSE (presetsFolder().getChildFile ("B.xml").exists());
    EXPECT_TRUE (presetsFolder().getChildFile ("C.xml").exists());
    EXPECT_TRUE (trashed ("A.xml").existsAsFile());
    EXPECT_TRUE (trashed ("B.xml").existsAsFile());
    EXPECT_EQ (listedUrls(), juce::StringArray ("[User]/C.xml"));
    EXPECT_FALSE (manager->getFavourites().contains ("[User]/A.xml"));
    EXPECT_EQ (view().getNumSelected(), 0);
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (PresetDeletion, NoChangesNothing)
{
    selectFound ({ "[User]/A.xml" });
    // Menu item 2 leads to the same question as the delete key, here in the singular for one
    // preset.
    list().menuItemChosen (2, view().getSelected (0));
    EXPECT_EQ (alertText(), "Are you sure you want to remove the selected preset?");
    answer (juce::KeyPress ('n'));

    EXPECT_TRUE (presetsFolder().getChildFile ("A.xml").existsAsFile());
    EXPECT_EQ (listedUrls().size(), 3);
    EXPECT_TRUE (manager->getFavourites().contains ("[User]/A.xml"));
    // After a refusal not even the trash folder has been created.
    EXPECT_FALSE (desktoptrash::getTrashFolder().exists());
}

TEST_F (PresetDeletion, AFactoryProgramIsHiddenNotDeleted)
{
    // The program is put in the found list and the favourites first, so that its removal from both
    // can be observed.
    manager->getPresets().add (describe ("[Fact]/3", "Dub", PresetDescriptor::factoryProgram, false));
    manager->getFavourites().addIfNotAlreadyThere ("[Fact]/3");
    // One program is already hidden. Hiding another must extend the stored list from "[Fact]/1" to
    // "[Fact]/1,[Fact]/3", not replace it.
    preferences::setDeletedFactoryPresets (core.getProperties(), URLs (juce::StringArray ("[Fact]/1")));

    list().confirmDelete ({ describe ("[Fact]/3", "Dub", PresetDescriptor::factoryProgram, false) });
    EXPECT_EQ (alertText(), "Are you sure you want to remove the selected preset?");
    answer (juce::KeyPress ('y'));

    EXPECT_EQ (preferences::getDeletedFactoryPresets (core.getProperties()).joinWithCommas(), "[Fact]/1,[Fact]/3");
    EXPECT_FALSE (manager->getFavourites().contains ("[Fact]/3"));
    EXPECT_FALSE (listedUrls().contains ("[Fact]/3"));
    EXPECT_FALSE (desktoptrash::getTrashFolder().exists());
}

TEST_F (PresetDeletion, ProgramsInBanksStayWithoutAWord)
{
    const auto bank = writePreset ("Bank.xml", "Bank");
    manager->getPresets().add (describe ("[UsBk]/Bank.xml/2", "Two", PresetDescriptor::userBankProgram, true));
    selectFound ({ "[UsBk]/Bank.xml/2" });
    // The question is asked for a bank program as well, but a yes changes neither the bank file
    // nor the list. Only the selection is cleared, and no report follows.
    list().deleteSelected();
    EXPECT_EQ (alertText(), "Are you sure you want to remove the selected preset?");
    answer (juce::KeyPress ('y'));

    EXPECT_TRUE (bank.existsAsFile());
    EXPECT_TRUE (listedUrls().contains ("[UsBk]/Bank.xml/2"));
    EXPECT_EQ (view().getNumSelected(), 0);
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (PresetDeletion, WhatCouldNotBeDeletedIsReportedAndKept)
{
    // A regular file where the trash folder must be makes every move fail.
    desktoptrash::getTrashFolder().getParentDirectory().createDirectory();
    desktoptrash::getTrashFolder().replaceWithText ("in the way");
    manager->getPresets().add (describe ("[UsFb]/b.fxb", "Whole", PresetDescriptor::fxbBankProgram, false));

    // Calling deletePresets directly skips the question, so the alert that opens is already the
    // report.
    list().deletePresets ({ describe ("[User]/A.xml", "A", PresetDescriptor::userProgram, false),
                            describe ("[UsFb]/b.fxb", "Whole", PresetDescriptor::fxbBankProgram, false) });

    // Failures come in two groups: files that could not be moved, given by file name, and programs
    // inside an FXB bank, given by preset name. The bank program is refused because of its kind;
    // no b.fxb file was ever written here.
    EXPECT_EQ (alertText(), "The following files could not be deleted:\nA.xml\n"
                            "The following files could not be deleted because they are part of an FXB bank file:\n"
                            "Whole\n");
    EXPECT_TRUE (presetsFolder().getChildFile ("A.xml").existsAsFile());
    EXPECT_TRUE (listedUrls().contains ("[User]/A.xml"));
    EXPECT_TRUE (listedUrls().contains ("[UsFb]/b.fxb"));
    EXPECT_TRUE (manager->getFavourites().contains ("[User]/A.xml"));
}

TEST_F (PresetDeletion, TheReportNamesTheRealFile)
{
    const auto file = presetsFolder().getChildFile ("Single.fxp");
    file.replaceWithText ("program");
    desktoptrash::getTrashFolder().getParentDirectory().createDirectory();
    desktoptrash::getTrashFolder().replaceWithText ("in the way");

    // The URL goes on past the file to a program index, "/0". The report must name Single.fxp, not
    // the last part of the URL.
    list().deletePresets ({ describe ("[UsFp]/Single.fxp/0", "Single", PresetDescriptor::vstProgram, false) });

    EXPECT_EQ (alertText(), "The following files could not be deleted:\nSingle.fxp\n");
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (PresetDeletion, NothingOutsideTheLibraryIsTouched)
{
    const auto outside = home.folder.getChildFile ("outside");
    outside.getChildFile ("x.xml").create();
    outside.getChildFile ("x.xml").replaceWithText ("keep");
    home.folder.getChildFile ("keep.xml").replaceWithText ("keep");
    // A folder of the library that leads out of it.
    EXPECT_TRUE (outside.createSymbolicLink (presetsFolder().getChildFile ("out"), true));

    // Three ways for a "[User]" URL to lead out of the presets folder: through a symbolic link,
    // through parent steps, and through an absolute path after the prefix. Each must fail and
    // leave its target's content as it was.
    list().deletePresets ({ describe ("[User]/out/x.xml", "x", PresetDescriptor::userProgram, false),
                            describe ("[User]/../../../keep.xml", "keep", PresetDescriptor::userProgram, false),
                            describe ("[User]/" + home.folder.getFullPathName() + "/keep.xml", "keep",
                                      PresetDescriptor::userProgram, false) });

    EXPECT_EQ (alertText(), "The following files could not be deleted:\nx.xml\nkeep.xml\n");
    EXPECT_EQ (outside.getChildFile ("x.xml").loadFileAsString(), "keep");
    EXPECT_EQ (home.folder.getChildFile ("keep.xml").loadFileAsString(), "keep");
    EXPECT_FALSE (desktoptrash::getTrashFolder().getChildFile ("files").getChildFile ("x.xml").exists());
}

TEST_F (PresetDeletion, APresetNamedWithATildeGoesToTheTrash)
{
    const auto file = writePreset ("~x.xml", "~x");
    list().deletePresets ({ describe ("[User]/~x.xml", "~x", PresetDescriptor::userProgram, false) });

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_FALSE (file.exists());
    // JUCE takes a path that starts with a tilde as absolute, so getChildFile ("~x.xml") would not
    // name a child of the folder. The expected paths are therefore joined as text.
    const auto trash = desktoptrash::getTrashFolder().getFullPathName();
    EXPECT_TRUE (juce::File (trash + "/files/~x.xml").existsAsFile());
    // A trashed file is accompanied by an information file in "info" with the same name plus
    // ".trashinfo".
    EXPECT_TRUE (juce::File (trash + "/info/~x.xml.trashinfo").existsAsFile());
    EXPECT_FALSE (juce::File (juce::File::getCurrentWorkingDirectory().getFullPathName() + "/~x.xml").exists());
}

TEST_F (PresetDeletion, ADeletedPresetLeavesTheSelectionTheRecentsAndTheCurrentDocument)
{
    core.addRecentPreset ("[User]/A.xml");
    core.addRecentPreset ("[User]/B.xml");
    // Selecting in the browser loads the preset at once.
    selectFound ({ "[User]/A.xml" });
    list().selectionChanged (view(), view().getSelected (0));
    // Makes sure A is loaded and OK is enabled; otherwise the checks for cleared state further
    // down would pass without proving anything.
    ASSERT_EQ (currentUrl(), "[User]/A.xml");
    ASSERT_TRUE (manager->getOkButton().isEnabled());
    list().deleteSelected();
    answer (juce::KeyPress ('y'));

    ASSERT_FALSE (presetsFolder().getChildFile ("A.xml").exists());
    EXPECT_FALSE (manager->getSelectedPreset().has_value());
    EXPECT_FALSE (manager->getOkButton().isEnabled());
    EXPECT_EQ (field ("Name").getText(), "");
    // Only the deleted preset leaves the recents; B, which was added after it, stays.
    EXPECT_EQ (recentUrls(), juce::StringArray ("[User]/B.xml"));

    // With no preset selected, OK neither closes the browser nor adds anything to the recents.
    manager->okPressed();
    EXPECT_FALSE (manager->isClosed());
    EXPECT_EQ (recentUrls(), juce::StringArray ("[User]/B.xml"));
    // Save no longer writes the deleted preset back: it asks where to.
    EXPECT_FALSE (editor.saveIfUserPreset());
    EXPECT_FALSE (presetsFolder().getChildFile ("A.xml").exists());
}

// A name no address can carry to the disk (the library no longer lists
// one, but a list may still hold it): the file stays, and so does the entry.
TEST_F (PresetDeletion, AFileTheAddressCannotReachIsReportedAndStaysListed)
{
    const auto file = writePreset ("Echo\nTape.xml", "Echo");
    const auto odd = describe ("[User]/Echo\nTape.xml", "Echo", PresetDescriptor::userProgram, false);
    manager->getPresets().add (odd);
    manager->getFavourites().addIfNotAlreadyThere (odd.url);

    // B goes along with the unreachable preset to show that one failure does not stop the rest of
    // the batch.
    list().deletePresets ({ odd, describe ("[User]/B.xml", "B", PresetDescriptor::userProgram, false) });

    // The newline in the name appears as the escape \x0a, so the file still takes up a single line
    // of the report.
    EXPECT_EQ (alertText(), "The following files could not be deleted:\nEcho\\x0aTape.xml\n");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (listedUrls().contains (odd.url));
    EXPECT_TRUE (manager->getFavourites().contains (odd.url));
    EXPECT_FALSE (listedUrls().contains ("[User]/B.xml"));
}
