/*
 * Writes awkwardly named files straight to the presets folder, opens the browser over them and
 * reads back the folder tree and the found list. A comma in a folder name must survive being
 * stored and reloaded, while a control character keeps a file or folder out of both views.
 */
#include "framework/presets/presetfinder/Presets.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

// Folders and presets named outside the program, with what the browser's
// own dialogs refuse.
namespace
{
class PresetLibraryNames : public PresetManagerFixture
{
protected:
    static juce::StringArray subFolderNames (PresetTreeViewItem& item)
    {
        // Opened first, so that sub-items an item adds only on opening are counted too.
        item.setOpen (true);
        juce::StringArray names;
        for (int i = 0; i < item.getNumSubItems(); ++i)
            names.add (dynamic_cast<PresetTreeViewItem*> (item.getSubItem (i))->getName());
        return names;
    }

    PresetTreeViewItem* userNode()
    {
        // Looks only at the root's direct children and returns null if none has the URL, so
        // callers assert before using the result.
        auto& root = manager->getContents().getLists().getRoot();
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<PresetTreeViewItem*> (root.getSubItem (i)); item->getUrl() == "[User]")
                return item;
        return nullptr;
    }
};

const juce::String echoInDubTape = "[User]/Dub, Tape/Echo.xml";
} // namespace

// A list kept as comma-joined text would split this URL into "[User]/Dub" and " Tape/Echo.xml",
// and neither part would find the preset again.
TEST_F (PresetLibraryNames, AFavouriteAndARecentInAFolderWithACommaAreListedWhenTheBrowserOpensAgain)
{
    writePreset ("Dub, Tape/Echo.xml", "Echo");
    writePreset ("Plain.xml", "Plain");
    open (PresetManagerComponent::kBrowse);
    selectFolder ("[User]/Dub, Tape");
    ASSERT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
    selectFound ({ echoInDubTape });
    // Menu item 3 makes the selected preset a favourite, as the "[Fvrt]" folder shows after
    // reopening.
    manager->getFoundPresetsList().menuItemChosen (3, view().getSelected (0));
    core.addRecentPreset (echoInDubTape);

    // The favourites reach the preferences when the browser closes.
    manager.reset();
    open (PresetManagerComponent::kBrowse);
    selectFolder ("[Fvrt]");
    EXPECT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
    selectFolder ("[Rcnt]");
    EXPECT_EQ (listedUrls(), juce::StringArray (echoInDubTape));
}

TEST_F (PresetLibraryNames, FoldersAndPresetsNamedWithAControlCharacterAreNotListed)
{
    writePreset ("Plain.xml", "Plain");
    writePreset ("Echo\nTape.xml", "Odd");
    writePreset ("Dub\nTape/Inside.xml", "Odd");
    writePreset ("Pads/Soft.xml", "Soft");
    writePreset ("Pads/Tab\tbed/Inside.xml", "Odd");
    open (PresetManagerComponent::kBrowse);

    auto* user = userNode();
    ASSERT_NE (user, nullptr);
    EXPECT_EQ (subFolderNames (*user), juce::StringArray ("Pads"));
    auto* pads = dynamic_cast<PresetTreeViewItem*> (user->getSubItem (0));
    ASSERT_NE (pads, nullptr);
    // The only subfolder of Pads has a tab in its name. Since it is not listed, Pads must not
    // offer to open either.
    EXPECT_FALSE (pads->mightContainSubItems());
    EXPECT_TRUE (subFolderNames (*pads).isEmpty());

    selectFolder ("[User]");
    EXPECT_EQ (listedUrls(), juce::StringArray ("[User]/Plain.xml"));
    // Drops the selection of "[User]" first, so that the next listing comes from Pads alone.
    manager->getContents().getLists().getTree().clearSelectedItems();
    selectFolder ("[User]/Pads");
    EXPECT_EQ (listedUrls(), juce::StringArray ("[User]/Pads/Soft.xml"));
}
