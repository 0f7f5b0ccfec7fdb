/*
 * Opens a preset manager on a test processor and checks its start folder, its ways of closing,
 * selection, program links, layout and stored settings. Most tests first write preset files and
 * set the remembered folder in the document state, because opening the manager runs the search
 * that reads them. They then act on the manager's own parts and look for the effect in the
 * document state, the preferences, the recent presets or the recorder of closes. Button clicks
 * arrive by message, so the tests run the message loop until the effect shows. The preferences and
 * the splitter position outlive a manager, which some tests rely on and others must undo.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/ProgramContainer.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/presetfinder/Presets.h"
#include "framework/ui/layout/TitleContainerComp.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

namespace
{
class PresetManager : public PresetManagerFixture
{
};

// The folder the tree starts on, from the folder the document remembers and
// the current preset's address.
struct StartCase
{
    int mode;
    const char* remembered;
    const char* current;
    // The address of the folder selected after opening; empty when no folder ends up selected.
    const char* expected;
};

class StartFolder : public PresetManagerFixture, public testing::WithParamInterface<StartCase>
{
};
} // namespace

TEST_P (StartFolder, FollowsTheRememberedFolder)
{
    // The folder has to exist before the manager opens: "[User]/Pads" can then be selected, while
    // "[User]/Gone", which is never created, ends with an empty selection.
    presetsFolder().getChildFile ("Pads").createDirectory();
    const auto& c = GetParam();
    core.getDocumentState().setFolderUrl (c.remembered);
    open (c.mode, c.current);
    EXPECT_EQ (selectedFolder(), c.expected);
}

// Browsing follows the remembered folder, with "[Fact]" when nothing is remembered, and
// "[UsFp]/Pads" leads to the same folder under "[User]". Saving keeps a remembered folder under
// "[User]"; otherwise it takes the current preset's folder if that is under "[User]", so "[Rcnt]"
// with "[User]/Pads/Warm.xml" gives "[User]/Pads", and failing both it takes "[User]".
INSTANTIATE_TEST_SUITE_P (
    PresetManager, StartFolder,
    testing::Values (StartCase { PresetManagerComponent::kBrowse, "", "", "[Fact]" },
                     StartCase { PresetManagerComponent::kBrowse, "[Fact]", "", "[Fact]" },
                     StartCase { PresetManagerComponent::kBrowse, "[User]/Pads", "", "[User]/Pads" },
                     StartCase { PresetManagerComponent::kBrowse, "[UsFp]/Pads", "", "[User]/Pads" },
                     StartCase { PresetManagerComponent::kBrowse, "[Fvrt]", "", "[Fvrt]" },
                     StartCase { PresetManagerComponent::kBrowse, "[User]/Gone", "", "" },
                     StartCase { PresetManagerComponent::kSave, "[Fact]", "[Fact]/3", "[User]" },
                     StartCase { PresetManagerComponent::kSave, "[Rcnt]", "[User]/Pads/Warm.xml", "[User]/Pads" },
                     StartCase { PresetManagerComponent::kSave, "[Ctgr]/Bass", "[Fact]/3", "[User]" },
                     StartCase { PresetManagerComponent::kSave, "[User]/Pads", "[Fact]/3", "[User]/Pads" }));

TEST_F (PresetManager, EveryWayOutClosesOnceAsCancelled)
{
    const std::vector<std::function<void (PresetManagerComponent&)>> ways = {
        [] (PresetManagerComponent& m) { m.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); },
        [] (PresetManagerComponent& m) { m.getCancelButton().triggerClick(); },
        [] (PresetManagerComponent& m) { m.searchEscapeKeyPressed (*m.getSearchField()); },
    };
    for (const auto& way : ways)
    {
        // The recorder outlives each manager, so closes from the round before must go first.
        recorder.closes.clear();
        open (PresetManagerComponent::kBrowse);
        way (*manager);
        // The button's click is delivered by a message, unlike the two direct calls, so the loop
        // has to run before the manager is closed.
        pumpUntil ([this] { return manager->isClosed(); });
        // A second close with the opposite answer: if it were reported, the list would read false,
        // true instead of a single false.
        manager->close (true);
        // Destroyed before the check, so that a further close reported by the destructor would be
        // caught as well.
        manager.reset();
        EXPECT_EQ (recorder.closes, std::vector<bool> { false });
    }
}

// Nothing calls close here: leaving the inner block destroys the manager, and both the callback
// and the listener must still hear one cancelled close.
TEST_F (PresetManager, DestroyingAnOpenManagerClosesItAsCancelledWithItsCallback)
{
    // The manager owns the callback and destroys it, so the results go to a list that lives
    // outside.
    struct Callback : PresetManagerComponent::CloseCallback
    {
        explicit Callback (std::vector<bool>& list)
            : calls (list)
        {
        }
        void closed (bool accepted) override { calls.push_back (accepted); }
        std::vector<bool>& calls;
    };
    std::vector<bool> calls;
    {
        PresetManagerComponent m (editor, PresetManagerComponent::kProgramList, core.getDocumentState(),
                                  core.getPresetStore(), core, core.getFactoryPresets(), core.getFileSystem(), {},
                                  nullptr, 250, std::make_unique<Callback> (calls), core.getRecentPresets());
        m.addListener (&recorder);
    }
    EXPECT_EQ (calls, std::vector<bool> { false });
    EXPECT_EQ (recorder.closes, std::vector<bool> { false });
}

TEST_F (PresetManager, BrowsingLoadsASelectionAtOnceAndRemembersItOnOk)
{
    writePreset ("Warm.xml", "Warm");
    core.getDocumentState().setFolderUrl ("[User]");
    open (PresetManagerComponent::kBrowse);
    ASSERT_EQ (manager->getPresets().size(), 1);
    EXPECT_FALSE (manager->getOkButton().isEnabled());

    // Called directly, past the disabled button: with nothing selected it must leave the manager
    // open.
    manager->okPressed();
    EXPECT_FALSE (manager->isClosed());

    auto& grid = view();
    grid.selectUrls ({ "[User]/Warm.xml" });
    // The view's selection is set first, then the list is told of the preset, which is what makes
    // the manager load it.
    manager->getFoundPresetsList().selectionChanged (grid, manager->getPresets().getPreset (0));
    EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), "[User]/Warm.xml");
    // Reloading from the preferences checks what was stored, not what the list holds in memory.
    // The preset is loaded by now but must not count as recent until OK.
    core.getRecentPresets().load (core.getProperties());
    EXPECT_EQ (core.getRecentPresets().size(), 0);
    EXPECT_TRUE (manager->getOkButton().isEnabled());
    EXPECT_EQ (field ("Name").getText(), "Warm");

    manager->okPressed();
    core.getRecentPresets().load (core.getProperties());
    ASSERT_EQ (core.getRecentPresets().size(), 1);
    EXPECT_EQ (core.getRecentPresets().get (0), "[User]/Warm.xml");
    EXPECT_EQ (recorder.closes, std::vector<bool> { true });
}

TEST_F (PresetManager, BrowsingSelectsTheCurrentPresetOnceFound)
{
    writePreset ("A.xml", "A");
    writePreset ("B.xml", "B");
    core.getDocumentState().setFolderUrl ("[User]");
    // The current preset's address is handed over before the search has found the file, so the
    // selection has to wait for the results.
    open (PresetManagerComponent::kBrowse, "[User]/B.xml");
    ASSERT_EQ (view().getNumSelected(), 1);
    EXPECT_EQ (view().getSelected (0).url, "[User]/B.xml");
    // The address waits here until its preset is found; a value left over would mean the selection
    // is still owed.
    EXPECT_FALSE (manager->getFoundPresetsList().getPendingUrl().has_value());
    const auto found = manager->getFoundUrls();
    EXPECT_EQ (found.size(), 2);
    EXPECT_TRUE (found.contains ("[User]/A.xml"));
}

TEST_F (PresetManager, LinkingStopsAtTheLastProgram)
{
    for (auto name : { "A", "B", "C" })
        writePreset (juce::String (name) + ".xml", name);
    core.getDocumentState().setFolderUrl ("[User]");
    open (PresetManagerComponent::kProgramList);
    ASSERT_EQ (manager->getPresets().size(), 3);
    selectFound ({ "[User]/A.xml", "[User]/B.xml", "[User]/C.xml" });
    auto& list = manager->getContents().getProgramContainer()->getList();

    // Programs run from 0 to 127. With three presets selected and the last row as the start, there
    // is room for the first one, and the row selection stays at 127.
    list.selectRow (127);
    manager->assignSelectedToPrograms();
    EXPECT_EQ (manager->getProgramLinkUrl (127), "[User]/A.xml");
    EXPECT_FALSE (manager->hasProgramLink (126));
    EXPECT_EQ (list.getSelectedRow(), 127);

    // From 126, A goes to 126 and B to 127, replacing the A linked there before; C has no row left
    // and is dropped.
    list.selectRow (126);
    manager->assignSelectedToPrograms();
    EXPECT_EQ (manager->getProgramLinkUrl (126), "[User]/A.xml");
    EXPECT_EQ (manager->getProgramLinkUrl (127), "[User]/B.xml");
    EXPECT_EQ (list.getSelectedRow(), 127);

    // With no row selected, a new link goes to program 0 and the selection moves on to row 1,
    // ready for the next.
    list.deselectAllRows();
    manager->addProgramLink ("C", "[User]/C.xml");
    EXPECT_EQ (manager->getProgramLinkName (0), "C");
    EXPECT_EQ (list.getSelectedRow(), 1);

    manager->getContents().getProgramContainer()->getNewButton().triggerClick();
    // The button's click comes by message; once it arrives, all links are gone and the selection
    // is back at row 0.
    pumpUntil ([&list] { return ! list.hasLink (0); });
    EXPECT_FALSE (manager->hasProgramLink (126));
    EXPECT_EQ (list.getSelectedRow(), 0);
}

TEST_F (PresetManager, OnlyDragsFromItsOwnViewsLinkPrograms)
{
    open (PresetManagerComponent::kProgramList);
    auto& list = manager->getContents().getProgramContainer()->getList();
    const juce::String text = "[Fact]\n[Fact]/1\ncopy\n";
    // A component that is not one of the manager's views: the same text dragged from it must be
    // refused.
    juce::Component stranger;

    EXPECT_TRUE (list.isInterestedInDragSource ({ text, &view(), {} }));
    EXPECT_FALSE (list.isInterestedInDragSource ({ text, &stranger, {} }));
    EXPECT_FALSE (list.isInterestedInDragSource ({ text, nullptr, {} }));
    // The right source is not enough: the drag must also carry text, and this one carries an empty
    // value.
    EXPECT_FALSE (list.isInterestedInDragSource ({ juce::var(), &view(), {} }));
}

TEST_F (PresetManager, ProgramModeShowsTheProgramsFirstAndSwitchesToProperties)
{
    writePreset ("Warm.xml", "Warm");
    core.getDocumentState().setFolderUrl ("[User]");
    open (PresetManagerComponent::kProgramList);
    auto& contents = manager->getContents();
    EXPECT_EQ (contents.getPanelContent().getChild(), contents.getProgramContainer());

    manager->getFoundPresetsList().selectionChanged (view(), manager->getPresets().getPreset (0));
    contents.getPanelButton (0).select (true);
    // The click on the panel button changes the panel on a later message, so the old child may
    // still be there at first.
    pumpUntil ([&contents] { return contents.getPanelContent().getChild() == &contents.getPropertiesDisplay(); });
    EXPECT_EQ (contents.getPanelContent().getChild(), &contents.getPropertiesDisplay());
    EXPECT_EQ (manager->getUiConfig().getPanel(), 0);
    EXPECT_EQ (field ("Name").getText(), "Warm");
}

TEST_F (PresetManager, AWidePanelLeavesNoRoomForTheLists)
{
    // Built directly because open always passes a panel width of 250. The 1000 asked for here is
    // cut to the manager's 600, which leaves the lists a width of 0.
    manager = std::make_unique<PresetManagerComponent> (
        editor, PresetManagerComponent::kBrowse, core.getDocumentState(), core.getPresetStore(), core,
        core.getFactoryPresets(), core.getFileSystem(), "", nullptr, 1000, nullptr, core.getRecentPresets());
    manager->setSize (600, 300);
    // Of the 300 in height the panel gets 263, so 37 remain below it.
    EXPECT_EQ (manager->getContents().getPanel().getBounds(), juce::Rectangle<int> (0, 0, 600, 263));
    EXPECT_EQ (manager->getContents().getLists().getWidth(), 0);
    EXPECT_EQ (manager->getOkButton().getBounds(), juce::Rectangle<int> (456, 5, 64, 24));
}

TEST_F (PresetManager, ViewModeAndSplitterSurviveTheManager)
{
    open (PresetManagerComponent::kBrowse);
    EXPECT_EQ (manager->getUiState().getViewMode(), 0);
    manager->getContents().getLists().getViewButton (1).select (true);
    pumpUntil ([this] { return manager->getUiState().getViewMode() == 1; });
    manager->getContents().getLists().getSplitLayout().setPosition (260);
    // The stored values are read after the manager is gone, so they cannot come from its memory.
    manager.reset();
    EXPECT_EQ (core.getProperties()->getIntValue ("PresetBrowserMode"), 1);
    EXPECT_TRUE (core.getProperties()->containsKey ("PresetBrowserFolders"));

    open (PresetManagerComponent::kBrowse);
    EXPECT_EQ (manager->getUiState().getViewMode(), 1);
    EXPECT_TRUE (manager->getContents().getLists().getViewButton (1).isSelected());
    EXPECT_EQ (manager->getContents().getLists().getSplitLayout().getRequestedPosition(), 260);
    // The position is static and shared by all managers, so the 260 set above would otherwise
    // carry over into later tests.
    PresetManagerComponent::Lists::splitterPosition = 200;
}

TEST_F (PresetManager, WithoutPreferencesNothingIsWritten)
{
    // With all keys removed, any key found at the end must have been written during this test.
    core.getProperties()->clear();
    open (PresetManagerComponent::kBrowse, {}, false);
    EXPECT_EQ (manager->getUiState().getViewMode(), 0);
    // The view mode and the favourites are both kept in the preferences when there are some;
    // changing them here would leave a key behind if the manager wrote regardless.
    manager->getUiState().setViewMode (1);
    manager->getFavourites().addIfNotAlreadyThere ("[Fact]/1");
    manager.reset();
    EXPECT_TRUE (core.getProperties()->getAllProperties().getAllKeys().isEmpty());
}

TEST_F (PresetManager, ModifiedShowsADashForABankProgram)
{
    auto& attributes = core.getDocumentState().getAttributes();
    const auto file = writePreset ("Warm.xml", "Warm");
    attributes.setUrl ("[User]/Warm.xml");
    open (PresetManagerComponent::kBrowse);
    EXPECT_NE (field ("Modified").getText(), "-");

    writePreset ("Bank.xml", "Bank");
    // The address goes on past the file to a program inside it, and for such a program the field
    // shows a dash. Opening again replaces the manager, so the field is filled anew.
    attributes.setUrl ("[UsBk]/Bank.xml/3");
    open (PresetManagerComponent::kBrowse);
    EXPECT_EQ (field ("Modified").getText(), "-");
}
