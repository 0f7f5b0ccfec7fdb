/*
 * Checks the shape of the preset tree: the top nodes shown in each mode, how a path is opened and
 * selected, and the menu that each kind of node offers. The helpers go through the open manager,
 * so a test has to call open() before it uses them. Folders and categories are set up before the
 * node that lists them is opened or refreshed.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/editor/DesktopLauncher.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

namespace
{
class PresetTree : public PresetManagerFixture
{
protected:
    // Looks the root up on each call, because a test may call open() again and should then see the
    // tree of the new mode.
    PresetTreeViewItem& root() { return manager->getContents().getLists().getRoot(); }

    juce::StringArray topLevel()
    {
        juce::StringArray names;
        for (int i = 0; i < root().getNumSubItems(); ++i)
            names.add (dynamic_cast<PresetTreeViewItem*> (root().getSubItem (i))->getName());
        return names;
    }

    // Searches the top level only, by shown name, and gives null when nothing matches. The callers
    // use the result directly, so they ask only for nodes that the mode in use has.
    PresetTreeViewItem* node (const juce::String& name)
    {
        for (int i = 0; i < root().getNumSubItems(); ++i)
            if (auto* item = dynamic_cast<PresetTreeViewItem*> (root().getSubItem (i)); item->getName() == name)
                return item;
        return nullptr;
    }
};

} // namespace

TEST_F (PresetTree, TopLevelNodesByMode)
{
    open (PresetManagerComponent::kBrowse);
    EXPECT_EQ (topLevel(), (juce::StringArray { "Favourites", "Recents", "Factory", "User", "Categories" }));
    // Saving is possible only into the user's own folders, so the other nodes are left out.
    open (PresetManagerComponent::kSave);
    EXPECT_EQ (topLevel(), (juce::StringArray { "User" }));
}

TEST_F (PresetTree, CategoriesOpenOnlyOnceThereIsOne)
{
    open (PresetManagerComponent::kBrowse);
    EXPECT_FALSE (node ("Categories")->mightContainSubItems());

    preferences::setPresetCategories (core.getProperties(), { "Bass", "Dub" });
    // The node reads the categories again only when refreshed. They keep their stored order, so
    // index 1 is Dub.
    node ("Categories")->refresh();
    ASSERT_TRUE (node ("Categories")->mightContainSubItems());
    ASSERT_EQ (node ("Categories")->getNumSubItems(), 2);
    EXPECT_EQ (dynamic_cast<PresetTreeViewItem*> (node ("Categories")->getSubItem (1))->getUrl(), "[Ctgr]/Dub");
}

TEST_F (PresetTree, APathOpensItsFoldersAndStopsAtAMissingOne)
{
    // Soft exists in both folders, so a search by the last name alone could select the wrong one.
    presetsFolder().getChildFile ("Pads/Soft").createDirectory();
    presetsFolder().getChildFile ("Leads/Soft").createDirectory();
    open (PresetManagerComponent::kBrowse);

    selectFolder ("[User]/Pads/Soft");
    EXPECT_EQ (selectedFolder(), "[User]/Pads/Soft");
    EXPECT_TRUE (node ("User")->isOpen());

    selectFolder ("[User]/Leads/Soft");
    EXPECT_EQ (selectedFolder(), "[User]/Leads/Soft");

    // Without this the former selection could remain and hide whether the missing path had
    // selected something. An empty result also shows that Pads is not selected in place of the
    // missing folder.
    manager->getContents().getLists().getTree().clearSelectedItems();
    selectFolder ("[User]/Pads/Gone");
    EXPECT_EQ (selectedFolder(), "");
}

TEST_F (PresetTree, MenusByKind)
{
    presetsFolder().getChildFile ("Pads").createDirectory();
    preferences::setPresetCategories (core.getProperties(), { "Bass" });
    open (PresetManagerComponent::kBrowse);
    // Both nodes are opened so that their first child exists when the table below asks for it.
    node ("User")->setOpen (true);
    node ("Categories")->setOpen (true);
    // A dash stands for a separator line. The root User node offers neither rename nor delete,
    // while a folder below it has both.
    const std::pair<PresetTreeViewItem*, juce::StringArray> cases[] = {
        { node ("Factory"), { "Restore Factory Presets" } },
        { node ("User"), { "New Folder", "-", "Show Directory" } },
        { dynamic_cast<PresetTreeViewItem*> (node ("User")->getSubItem (0)),
          { "New Folder", "Rename Folder", "Delete Folder", "-", "Show Directory" } },
        { node ("Categories"), { "New Category" } },
        { dynamic_cast<PresetTreeViewItem*> (node ("Categories")->getSubItem (0)),
          { "Rename Category", "Delete Category" } },
        { node ("Favourites"), {} },
        { node ("Recents"), {} },
    };
    for (const auto& [item, texts] : cases)
        EXPECT_EQ (menuTexts (item->createMenu()), texts) << item->getName();
}

TEST_F (PresetTree, MenuRestoresFactoryPresetsAndShowsUserFolders)
{
    presetsFolder().getChildFile ("Pads").createDirectory();
    // Two deleted presets in their stored form, addresses joined with commas, give the restore
    // something to clear.
    core.getProperties()->setValue ("DeletedFactoryPresets", "[Fact]/1,[Fact]/2");
    open (PresetManagerComponent::kBrowse);
    node ("Factory")->menuItemChosen (1);
    EXPECT_TRUE (preferences::getDeletedFactoryPresets (core.getProperties()).isEmpty());

    std::vector<juce::StringArray> runs;
    // Catches the command in place of starting a file manager. It refers to the local runs, so it
    // is removed again as soon as the menu command has returned.
    desktop::setRunner (
        [&runs] (const juce::StringArray& arguments)
        {
            runs.push_back (arguments);
            return true;
        });
    node ("User")->setOpen (true);
    dynamic_cast<PresetTreeViewItem*> (node ("User")->getSubItem (0))->menuItemChosen (5);
    desktop::setRunner (nullptr);
    ASSERT_EQ (runs.size(), 1u);
    // The folder is passed as a full path on disk, not as its "[User]" address.
    EXPECT_EQ (runs[0][1], presetsFolder().getChildFile ("Pads").getFullPathName());
}
