#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorBase;
class GenericNameDialog;
class ModalDialogCallback;
class PresetManagerComponent;
class RecentPresetList;

namespace presetfinder
{
class FindPresets;
class Presets;
}

// One node of the preset manager's folder tree: a library location whose
// presets the manager lists when the node is selected. Nodes build their
// children from the disk and the preferences each time they open.
//
// Message thread only; the searches run on the search thread.
class PresetTreeViewItem : public juce::TreeViewItem
{
public:
    enum Kind
    {
        kRoot = 0,
        kFactory = 1,
        kBank = 2,
        kUserRoot = 3,
        kUserFolder = 4,
        kCategoriesRoot = 5,
        kCategory = 6,
        kFavourites = 7,
        kRecents = 8
    };

    PresetTreeViewItem (const juce::String& name, const juce::String& url, int kind, PresetManagerComponent& manager,
                        EditorBase& editor, presetfinder::Presets& presets, presetfinder::FindPresets& finder,
                        RecentPresetList& recentPresets);

    const juce::String& getUrl() const noexcept { return url; }
    const juce::String& getName() const noexcept { return name; }
    int getKind() const noexcept { return kind; }
    void setShowsBank (bool shows) { showsBank = shows; }
    // Opens the nodes along the path (the address split at "/") and selects
    // the last one; stops without selecting at a piece that is not there.
    void selectPath (const juce::StringArray& parts, int depth = 0);
    // Closes and reopens the node, rebuilding its children.
    void refresh();

    // The context menu of the node's kind; empty for kinds without one.
    juce::PopupMenu createMenu() const;
    // Runs the menu's action of that id; ids the node's menu does not offer
    // do nothing.
    void menuItemChosen (int item);

    // The node's folder when it lies inside the user preset library, links
    // followed; a default juce::File otherwise.
    juce::File getLibraryFolder() const;
    // What the confirmations do on Yes: the folder goes to the desktop
    // trash, the category leaves the preferences; then the node leaves the
    // tree and its parent is selected.
    void deleteFolder();
    void deleteCategory();
    // Refreshes the node and selects its child of that name, or the node
    // itself when it has none.
    void refreshAndSelect (const juce::String& childName);

    bool mightContainSubItems() override { return hasChildren; }
    juce::String getUniqueName() const override { return name; }
    void itemOpennessChanged (bool isNowOpen) override;
    int getItemHeight() const override { return 22; }
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void itemClicked (const juce::MouseEvent& event) override;

    // Presets of this manager's views dropped on a user folder are moved
    // or copied into it; never onto the folder they are listed from.
    bool isOwnPresetDrag (const juce::DragAndDropTarget::SourceDetails& details) const;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;

private:
    void restoreFactoryPresets();
    void newFolder();
    void renameFolder();
    void confirmDeleteFolder();
    void showDirectory();
    void newCategory();
    void renameCategory();
    void confirmDeleteCategory();
    void removeAfterDeletion();
    void showNameDialog (const juce::String& title, GenericNameDialog* dialog,
                         std::shared_ptr<ModalDialogCallback> callback);
    void askToDelete (const juce::String& question, void (PresetTreeViewItem::*deletion)());

    void updateHasChildren();
    void addRootChildren();
    void addFolderChildren();
    void addCategoryChildren();
    void addChild (const juce::String& childName, const juce::String& childUrl, int childKind);
    void startSearch();
    static bool hasSubFolder (const juce::File& folder);
    juce::File getFolder() const;

    presetfinder::Presets& presets;
    presetfinder::FindPresets& finder;
    RecentPresetList& recentPresets;
    const juce::String url;
    const juce::String name;
    const int kind;
    bool hasChildren = false;
    PresetManagerComponent& manager;
    bool showsBank = false;
    juce::Font font;
    EditorBase& editor;
    const juce::Drawable* icon;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetTreeViewItem)
};
