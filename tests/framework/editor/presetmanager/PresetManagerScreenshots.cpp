/*
 * Sets up the preset manager in one state per test and saves a picture of it, or of the alert it
 * opened. The fixture writes five presets into "Pads" and adds two empty folders, then each test
 * chooses a folder and opens a mode. openList prepares the list view with fixed authors and dates,
 * and sortList waits until a new sort order has arrived. Most tests end in shoot, which shows the
 * window, lets it settle and paints it; the two delete tests paint the alert themselves.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/editor/presetmanager/PresetListView.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTableListBox.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

// Pictures of the preset manager in each mode, for a person to check; they
// run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PresetManagerScreenshots : public PresetManagerFixture
{
protected:
    void SetUp() override
    {
        // Tested before the base is set up, so a run without pictures skips before the base looks
        // for a display.
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        PresetManagerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (auto name : { "Warm Tape", "Slapback", "Dub Echo", "Long Tail", "Wobble" })
            writePreset ("Pads/" + juce::String (name) + ".xml", name);
        presetsFolder().getChildFile ("Pads/Soft").createDirectory();
        presetsFolder().getChildFile ("Leads").createDirectory();
    }

    // The Pads presets in the list view, each with an author and a date.
    PresetListView& openList()
    {
        const char* authors[] = { "Mara", "Jon", "Ida", "Kit", "Lee" };
        const char* names[] = { "Warm Tape", "Slapback", "Dub Echo", "Long Tail", "Wobble" };
        for (int i = 0; i < 5; ++i)
        {
            const auto file = presetsFolder().getChildFile ("Pads/" + juce::String (names[i]) + ".xml");
            // Replaces the plain file from SetUp. The date has to be set after this, because
            // writing the file changes its modification time.
            file.replaceWithText ("<Program Version=\"3\" Application=\"Echolith\" Name=\"" + juce::String (names[i])
                                  + "\" Author=\"" + authors[i] + "\"><Parameters Mix=\"0.5\"/></Program>");
            // Months count from 0, so "Warm Tape" gets 3 January 2024, 10:15, and "Wobble", with i
            // = 4, gets 23 May, 14:43. Every row has a different date to sort by.
            file.setLastModificationTime (juce::Time (2024, i, 3 + i * 5, 10 + i, 15 + i * 7));
        }
        // Has to be set before the manager opens. The cast below throws if the view is not the
        // list after all.
        core.getProperties()->setValue (PresetManagerComponent::UiState::preferenceKey, 1);
        core.getDocumentState().setFolderUrl ("[User]/Pads");
        open (PresetManagerComponent::kBrowse);
        auto& list = dynamic_cast<PresetListView&> (view());
        return list;
    }

    void sortList (PresetListView& list, int column, bool forwards)
    {
        list.getTable().getHeader().setSortColumnId (column, forwards);
        // The table header reports a new sort order later from the message loop, so the loop has
        // to run before the rows are in their new order.
        pumpUntil ([&] { return list.getSortedPresets().getSortColumn() == column; });
    }

    // With the focus where the manager starts it when the editor opens it.
    void shoot (const juce::String& name, bool focusStart = false)
    {
        show();
        if (focusStart)
        {
            // The keyboard focus can only be placed reliably once the window itself has it, and
            // the window system grants that some time after showing.
            pumpUntil ([this] { return manager->getPeer()->isFocused(); });
            manager->focusStartComponent();
        }
        // The condition never holds, so this runs the message loop until the time is up and lets
        // late updates reach the picture.
        pumpUntil ([] { return false; }, 200);
        saveScreenshot (paint (*manager, 2.0f), name);
    }
};
} // namespace

TEST_F (PresetManagerScreenshots, BrowseGrid)
{
    core.getDocumentState().setFolderUrl ("[User]/Pads");
    open (PresetManagerComponent::kBrowse, "[User]/Pads/Slapback.xml");
    manager->getFoundPresetsList().selectionChanged (view(), view().getSelected (0));
    shoot ("manager-browse-grid-100");
}

TEST_F (PresetManagerScreenshots, Save)
{
    core.getDocumentState().setFolderUrl ("[User]/Pads");
    open (PresetManagerComponent::kSave);
    field ("Name").setText ("Warm Tape 2");
    field ("Author").setText ("Studio B");
    field ("Tags").setText ("tape, warm, slow");
    field ("Notes").setText ("Longer repeats with more flutter.");
    shoot ("manager-save-100", true);
}

TEST_F (PresetManagerScreenshots, Programs)
{
    core.getDocumentState().setFolderUrl ("[User]/Pads");
    open (PresetManagerComponent::kProgramList);
    // The presets and the row are both selected before the assignment, which works on what is
    // selected at that moment.
    selectFound ({ "[User]/Pads/Dub Echo.xml", "[User]/Pads/Long Tail.xml" });
    auto& list = manager->getContents().getProgramContainer()->getList();
    list.selectRow (2);
    manager->assignSelectedToPrograms();
    manager->setProgramLink (0, "Warm Tape", "[User]/Pads/Warm Tape.xml");
    list.selectRow (5);
    // The last argument keeps the earlier selection, so rows 5 and 6 are both selected in the
    // picture.
    list.selectRow (6, false, false);
    shoot ("manager-programs-100");
}

TEST_F (PresetManagerScreenshots, TreeOpen)
{
    // Stored before the manager is opened, so that its tree is built with both categories.
    preferences::setPresetCategories (core.getProperties(), { "Bass", "Dub" });
    core.getDocumentState().setFolderUrl ("[User]/Pads/Soft");
    open (PresetManagerComponent::kBrowse);
    manager->getContents().getLists().getRoot().getSubItem (4)->setOpen (true);
    selectFolder ("[Fact]");
    // Presets 1 and 2 are looked up after the folder change, so they come from the newly selected
    // folder, which needs at least three. The first becomes a favourite as well, so the picture
    // has a selected row with the mark and one without.
    manager->getFavourites().addIfNotAlreadyThere (manager->getPresets().getPreset (1).url);
    selectFound ({ manager->getPresets().getPreset (1).url, manager->getPresets().getPreset (2).url });
    // A component can take the keyboard focus only while it is on the screen, so the window is
    // shown before focus is called.
    show();
    focus (view());
    shoot ("manager-tree-open-100");
}

TEST_F (PresetManagerScreenshots, BrowseListByAuthorDescending)
{
    auto& list = openList();
    // Descending by author gives Mara, Lee, Kit, Jon, Ida. The two presets selected below, by Jon
    // and Ida, therefore end up as neighbours in the last two rows.
    sortList (list, SortedPresets::authorColumn, false);
    manager->getFavourites().addIfNotAlreadyThere ("[User]/Pads/Slapback.xml");
    selectFound ({ "[User]/Pads/Dub Echo.xml", "[User]/Pads/Slapback.xml" });
    show();
    focus (list.getTable());
    shoot ("manager-browse-list-author-desc-100");
}

TEST_F (PresetManagerScreenshots, BrowseListUnfocused)
{
    openList();
    selectFound ({ "[User]/Pads/Long Tail.xml" });
    shoot ("manager-browse-list-unfocused-100");
}

TEST_F (PresetManagerScreenshots, ListWithANarrowDateColumn)
{
    auto& list = openList();
    sortList (list, SortedPresets::modifiedColumn, true);
    auto& header = list.getTable().getHeader();
    // While stretching is active the header resizes its columns to fill the table, which would
    // undo the width of 100.
    header.setStretchToFitActive (false);
    header.setColumnWidth (SortedPresets::modifiedColumn, 100);
    shoot ("manager-list-narrow-date-100");
}

TEST_F (PresetManagerScreenshots, DeleteQuestionPlural)
{
    core.getDocumentState().setFolderUrl ("[User]/Pads");
    open (PresetManagerComponent::kBrowse);
    show();
    selectFound ({ "[User]/Pads/Dub Echo.xml", "[User]/Pads/Long Tail.xml" });
    // Two presets are selected, which brings up the plural wording. The question is left
    // unanswered, so nothing is deleted before the picture is taken.
    manager->getFoundPresetsList().deleteSelected();
    saveScreenshot (paint (*openAlert(), 2.0f), "delete-question-plural-100");
}

TEST_F (PresetManagerScreenshots, DeleteReport)
{
    core.getDocumentState().setFolderUrl ("[User]/Pads");
    open (PresetManagerComponent::kBrowse);
    show();
    // A regular file where the trash must be: the files stay and are reported.
    const auto trash = home.folder.getChildFile (".local/share/Trash");
    trash.getParentDirectory().createDirectory();
    trash.replaceWithText ("in the way");
    // Built by hand and passed next to a preset that has a file, so the report covers both a plain
    // preset and a program inside a bank.
    PresetDescriptor bank;
    bank.url = "[UsFb]/Live.fxb";
    bank.name = "Live Set";
    bank.kind = PresetDescriptor::fxbBankProgram;
    // Called directly with the presets, which goes past the question that deleteSelected asks
    // first.
    manager->getFoundPresetsList().deletePresets ({ manager->getPresets().getPreset (0), bank });
    saveScreenshot (paint (*openAlert(), 2.0f), "delete-report-100");
}
