/*
 * Tests the list of presets found in the preset manager, from the texts it shows and drags to its
 * menu, double clicks and selection. The fixture writes three presets to disk, points the document
 * at their folder and opens the manager in browse mode, so the tests start with A, B and C listed.
 * Some tests add descriptors to the shared collection by hand and broadcast it, as a running
 * search would. The first two tests need no manager and work on descriptors alone.
 */
#include "framework/editor/DesktopLauncher.h"
#include "framework/editor/presetmanager/PresetGridView.h"
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

namespace
{
// Splits the url at its last slash: "[User]/Pads/Warm.xml" gives the parent "[User]/Pads" and the
// name "Warm.xml". No file has to exist for it.
PresetDescriptor makePreset (const juce::String& url, int kind, bool inBank = false)
{
    PresetDescriptor preset;
    preset.url = url;
    preset.parentUrl = url.upToLastOccurrenceOf ("/", false, false);
    preset.name = url.fromLastOccurrenceOf ("/", false, false);
    preset.kind = kind;
    preset.inBank = inBank;
    return preset;
}

class FoundPresets : public PresetManagerFixture
{
protected:
    FoundPresets()
    {
        // The files and the folder url have to be in place before the manager opens, since it
        // lists what it finds there.
        for (auto name : { "A", "B", "C" })
            writePreset (juce::String (name) + ".xml", name);
        core.getDocumentState().setFolderUrl ("[User]");
        open (PresetManagerComponent::kBrowse);
    }

    FoundPresetsList& list() { return manager->getFoundPresetsList(); }
};
} // namespace

// A preset file shows its plain name. A program inside a bank is named by its position, so the
// kind of bank is added to tell it from others.
TEST (PresetViewText, DisplayNamesTellWhereABankLives)
{
    const std::pair<PresetDescriptor, const char*> cases[] = {
        { makePreset ("[User]/Warm.xml", PresetDescriptor::userProgram), "Warm.xml" },
        { makePreset ("[UsFb]/b.fxb/2", PresetDescriptor::fxbBankProgram, true), "2 (fxb)" },
        { makePreset ("[UsBk]/b.xml/2", PresetDescriptor::userBankProgram, true), "2 (xml bank)" },
        { makePreset ("[BkCk]/2", PresetDescriptor::currentBankProgram, true), "2 (bank)" },
    };
    for (const auto& [preset, text] : cases)
        EXPECT_EQ (getPresetDisplayName (preset), text);
}

TEST (PresetViewText, DragTextCopiesWhatCannotMove)
{
    const auto factory = makePreset ("[Fact]/3", PresetDescriptor::factoryProgram);
    const auto file = makePreset ("[User]/Pads/Warm.xml", PresetDescriptor::userProgram);
    const auto bank = makePreset ("[UsBk]/Pads/b.xml/2", PresetDescriptor::userBankProgram, true);

    EXPECT_EQ (makePresetDragDescription ({}), "");
    // The text begins with the parent url of the first preset only, followed by two lines for each
    // preset: its url, then "copy" or "move". Only the preset file moves; programs of the factory
    // or of a bank are copied. No presets give an empty text.
    EXPECT_EQ (makePresetDragDescription ({ &factory, &file }), "[Fact]\n[Fact]/3\ncopy\n[User]/Pads/Warm.xml\nmove\n");
    EXPECT_EQ (makePresetDragDescription ({ &file, &bank }),
               "[User]/Pads\n[User]/Pads/Warm.xml\nmove\n[UsBk]/Pads/b.xml/2\ncopy\n");
}

TEST_F (FoundPresets, MenuItemsFollowWhatThePresetIs)
{
    // Written in lower case on purpose: A.xml must still count as a favourite and offer "Remove
    // from Favourites".
    manager->getFavourites().addIfNotAlreadyThere ("[user]/a.xml");
    const std::pair<PresetDescriptor, juce::StringArray> cases[] = {
        { makePreset ("[Fact]/3", PresetDescriptor::factoryProgram),
          { "Add to Favourites", "Set as Default", "-", "Delete" } },
        { makePreset ("[User]/A.xml", PresetDescriptor::userProgram),
          { "Remove from Favourites", "Set as Default", "-", "Delete", "-", "Show Directory" } },
        { makePreset ("[UsBk]/b.xml/2", PresetDescriptor::userBankProgram, true),
          { "Add to Favourites", "Set as Default" } },
    };
    // "-" stands for a separator. A program inside a bank offers neither "Delete" nor "Show
    // Directory", and only the preset file offers the latter.
    for (const auto& [preset, texts] : cases)
        EXPECT_EQ (menuTexts (list().createPresetMenu (preset)), texts) << preset.url;

    FoundPresetsList withoutDefault (manager->getPresets(), *manager, nullptr, false, editor.getShortcuts(), 0);
    EXPECT_EQ (menuTexts (withoutDefault.createPresetMenu (makePreset ("[Fact]/3", 1))),
               (juce::StringArray { "Add to Favourites", "-", "Delete" }));
}

// Item 3 adds and item 4 removes favourites. Both act on all selected presets, although the call
// names just one.
TEST_F (FoundPresets, FavouritesFollowTheWholeSelection)
{
    selectFound ({ "[User]/A.xml", "[User]/C.xml" });
    list().menuItemChosen (3, view().getSelected (0));
    EXPECT_TRUE (manager->getFavourites().contains ("[User]/A.xml"));
    EXPECT_TRUE (manager->getFavourites().contains ("[User]/C.xml"));
    EXPECT_FALSE (manager->getFavourites().contains ("[User]/B.xml"));

    selectFound ({ "[User]/C.xml" });
    list().menuItemChosen (4, view().getSelected (0));
    EXPECT_EQ (manager->getFavourites().joinWithCommas(), "[User]/A.xml");

    // Item 1 stores the url of the preset it is given as the default.
    list().menuItemChosen (1, view().getSelected (0));
    EXPECT_EQ (core.getProperties()->getValue ("DefaultPreset"), "[User]/C.xml");
}

TEST_F (FoundPresets, ShowDirectoryHandsTheFolderToXdgOpenAsOneArgument)
{
    // The name holds a quote, a $( ) and backticks, all of which a shell would act on. It has to
    // reach xdg-open unchanged, as a single argument.
    const auto folder = presetsFolder().getChildFile ("a\"$(touch x)`id`");
    writePreset (folder.getFileName() + "/Warm.xml", "Warm");
    std::vector<juce::StringArray> runs;
    // Replaces the real start of a program with one that notes the arguments and reports success.
    desktop::setRunner (
        [&runs] (const juce::StringArray& arguments)
        {
            runs.push_back (arguments);
            return true;
        });

    list().menuItemChosen (5, makePreset ("[User]/" + folder.getFileName() + "/Warm.xml", 2));
    // This preset does not exist on disk, so nothing may be started for it; that is why a single
    // run is expected below.
    list().menuItemChosen (5, makePreset ("[User]/Gone.xml", 2));
    // Taken out again before runs goes out of scope, as the runner refers to it.
    desktop::setRunner (nullptr);

    ASSERT_EQ (runs.size(), 1u);
    EXPECT_EQ (runs[0], (juce::StringArray { "xdg-open", folder.getFullPathName() }));
}

TEST_F (FoundPresets, ARightDoubleClickDoesNothing)
{
    // The first listed preset serves for both clicks, so the mouse button is the only difference
    // between them.
    const auto preset = manager->getPresets().getPreset (0);
    const auto urlBefore = core.getDocumentState().getAttributes().getUrl();
    list().presetDoubleClicked (view(), preset, mouseEvent (view(), {}, juce::ModifierKeys::rightButtonModifier, 2));
    EXPECT_FALSE (manager->isClosed());
    EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), urlBefore);

    // The left button loads the preset and closes the manager, which the recorder notes as one
    // close with true.
    list().presetDoubleClicked (view(), preset, mouseEvent (view(), {}, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (recorder.closes, std::vector<bool> { true });
    EXPECT_EQ (core.getDocumentState().getAttributes().getUrl(), preset.url);
}

TEST_F (FoundPresets, APendingPresetIsSelectedWhenALaterBatchBringsIt)
{
    // The url is not in the list yet, so it is kept as pending and tried again with each batch.
    list().selectWhenFound ("[User]/Late.xml");
    EXPECT_EQ (list().getPendingUrl(), juce::String ("[User]/Late.xml"));
    manager->getPresets().add (makePreset ("[User]/Other.xml", 2));
    manager->getPresets().broadcast();
    // A batch without the wanted preset must leave the request standing.
    EXPECT_TRUE (list().getPendingUrl().has_value());

    manager->getPresets().add (makePreset ("[User]/Late.xml", 2));
    manager->getPresets().broadcast();
    // Once found, the preset is selected and the request is dropped, so later batches do not
    // select it again.
    EXPECT_FALSE (list().getPendingUrl().has_value());
    ASSERT_EQ (view().getNumSelected(), 1);
    EXPECT_EQ (view().getSelected (0).url, "[User]/Late.xml");
}

TEST_F (FoundPresets, SwitchingTheViewKeepsTheSelection)
{
    selectFound ({ "[User]/B.xml", "[User]/C.xml" });
    // Mode 0 puts another view in place; the selection has to be carried over in its order.
    list().setViewMode (0);
    ASSERT_EQ (view().getNumSelected(), 2);
    EXPECT_EQ (view().getSelected (0).url, "[User]/B.xml");
    EXPECT_EQ (view().getSelected (1).url, "[User]/C.xml");
    // The pair holds the preset's name, "B", and its url; the name comes without the extension.
    EXPECT_EQ (list().getSelectedPresets().front(), std::make_pair (juce::String ("B"), juce::String ("[User]/B.xml")));
}

TEST_F (FoundPresets, GridKeepsSelectedTilesWhileTheSearchAppends)
{
    auto* grid = dynamic_cast<PresetGridView*> (&view());
    ASSERT_NE (grid, nullptr);
    grid->setSize (640, 200);
    // 640 pixels are shared by four columns of 160.
    EXPECT_EQ (grid->getTiles().getNumColumns(), 4);
    EXPECT_EQ (grid->getTiles().getColumnWidth(), 160);

    selectFound ({ "[User]/B.xml" });
    // Another preset arrives while B is selected, as during a search; the refreshed grid must
    // still have B, and only B, selected.
    manager->getPresets().add (makePreset ("[User]/D.xml", 2));
    manager->getPresets().broadcast();
    ASSERT_EQ (view().getNumSelected(), 1);
    EXPECT_EQ (view().getSelected (0).url, "[User]/B.xml");
}
