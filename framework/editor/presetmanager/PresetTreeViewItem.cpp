/*
 * Builds, paints and runs the nodes of the preset tree. A node creates its children when it opens
 * and deletes them when it closes, so a pointer to a child lasts only until its parent closes.
 * Selecting a node clears the previous preset's details and starts the search that fits the node's
 * kind, while a right click opens a menu whose chosen id comes back through menuItemChosen. The
 * address of a node is its parent's address plus its name, and selectPath walks the same pieces to
 * find it again.
 */
#include "framework/editor/presetmanager/PresetTreeViewItem.h"

#include "framework/core/platform/Preferences.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/LibraryListing.h"
#include "framework/presets/PresetStore.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/layout/RectangleFitting.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

namespace
{
// The four node icons, made once per process.
class PresetTreeIcons : public juce::DeletedAtShutdown
{
public:
    PresetTreeIcons()
        : folder (gfx::createIcon ("framework/folder.svg", theme::getColour (15))),
          categories (gfx::createIcon ("framework/categories.svg", juce::Colour (0xffaed581))),
          favourite (gfx::createIcon ("framework/favourite.svg", theme::getColour (16))),
          recent (gfx::createIcon ("framework/recent.svg", juce::Colour (0xffff79c6)))
    {
    }

    ~PresetTreeIcons() override { clearSingletonInstance(); }

    // The icons set keeps ownership; nodes hold the plain pointer for painting. Kinds not named
    // here, such as the factory, bank and user nodes, share the folder icon.
    const juce::Drawable* forKind (int kind) const
    {
        switch (kind)
        {
            case PresetTreeViewItem::kCategoriesRoot:
            case PresetTreeViewItem::kCategory: return categories.get();
            case PresetTreeViewItem::kFavourites: return favourite.get();
            case PresetTreeViewItem::kRecents: return recent.get();
            default: return folder.get();
        }
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PresetTreeIcons)

private:
    std::unique_ptr<juce::Drawable> folder, categories, favourite, recent;
};

JUCE_IMPLEMENT_SINGLETON (PresetTreeIcons)
} // namespace

PresetTreeViewItem::PresetTreeViewItem (const juce::String& nameToUse, const juce::String& urlToUse, int kindToUse,
                                        PresetManagerComponent& managerToUse, EditorBase& editorToUse,
                                        presetfinder::Presets& presetsToUse, presetfinder::FindPresets& finderToUse,
                                        RecentPresetList& recents)
    : presets (presetsToUse),
      finder (finderToUse),
      recentPresets (recents),
      url (urlToUse),
      name (nameToUse),
      kind (kindToUse),
      manager (managerToUse),
      font (FontHolder::getInstance()->getDefaultFont()),
      editor (editorToUse),
      icon (PresetTreeIcons::getInstance()->forKind (kindToUse))
{
    // Needed by paintItem, which fills the selected row from the left edge of the tree, outside
    // the node's own area.
    setDrawsInLeftMargin (true);
    setLinesDrawnForSubItems (false);
    // Comes last because it reads the kind, the address and the manager. The tree needs the answer
    // before the node is ever opened, to decide whether to show an open button.
    updateHasChildren();
}

// The user root is looked up as the data folder itself, other kinds through their address. An
// address that resolves to nothing gives a default juce::File, which callers must test for.
juce::File PresetTreeViewItem::getFolder() const
{
    auto& fileSystem = manager.getFileSystem();
    const auto path = kind == kUserRoot ? fileSystem.getDataFolder ("Presets") : fileSystem.resolveUrl (url);
    return path.isNotEmpty() ? juce::File (path) : juce::File();
}

// Counts the folders the tree lists; those it leaves out are logged when
// it lists them.
bool PresetTreeViewItem::hasSubFolder (const juce::File& folder)
{
    return folder != juce::File() && folder.isDirectory()
           && ! filesystem::listFolder (folder, juce::File::findDirectories, "*", true).isEmpty();
}

// Only finds out whether there would be children and creates none. A user folder holding presets
// but no listed folder counts as having no children.
void PresetTreeViewItem::updateHasChildren()
{
    switch (kind)
    {
        case kRoot: hasChildren = true; break;
        case kUserRoot:
        case kUserFolder: hasChildren = hasSubFolder (getFolder()); break;
        case kCategoriesRoot:
            hasChildren = ! preferences::getPresetCategories (manager.getPreferences()).isEmpty();
            break;
        default: hasChildren = false;
    }
}

void PresetTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    // Asked again at each opening and closing, since folders and categories may have changed since
    // the node was made.
    updateHasChildren();
    if (! isNowOpen)
    {
        // Dropping the children here is what makes the next opening read the disk and the
        // preferences afresh.
        clearSubItems();
        return;
    }
    // Children that are already there are kept; building again would list each of them twice.
    if (getNumSubItems() > 0)
        return;
    if (kind == kRoot)
        addRootChildren();
    else if (kind == kUserRoot || kind == kUserFolder)
        addFolderChildren();
    else if (kind == kCategoriesRoot)
        addCategoryChildren();
}

void PresetTreeViewItem::addChild (const juce::String& childName, const juce::String& childUrl, int childKind)
{
    addSubItem (
        new PresetTreeViewItem (childName, childUrl, childKind, manager, editor, presets, finder, recentPresets));
}

void PresetTreeViewItem::addRootChildren()
{
    // When saving, only places that can take a preset are offered: the user root, and the bank if
    // it is shown. Without the bank the root then has a single child.
    const auto saveMode = manager.getMode() == PresetManagerComponent::kSave;
    if (! saveMode)
    {
        addChild ("Favourites", filesystem::favouritesPrefix, kFavourites);
        addChild ("Recents", filesystem::recentsPrefix, kRecents);
        addChild ("Factory", filesystem::factoryPrefix, kFactory);
    }
    if (showsBank)
        addChild ("Bank", filesystem::currentBankPrefix, kBank);
    addChild ("User", filesystem::userPrefix, kUserRoot);
    if (! saveMode)
        addChild ("Categories", filesystem::categoryPrefix, kCategoriesRoot);
}

void PresetTreeViewItem::addFolderChildren()
{
    const auto folder = getFolder();
    if (folder == juce::File() || ! folder.isDirectory())
        return;
    // The address grows by one piece per level: under a node whose address ends in "/Bass", the
    // folder "Pads" gets one ending in "/Bass/Pads". The drop, rename and delete actions depend on
    // this form.
    for (const auto& child : filesystem::listFolder (folder, juce::File::findDirectories, "*"))
        addChild (child.getFileName(), url + "/" + child.getFileName(), kUserFolder);
}

void PresetTreeViewItem::addCategoryChildren()
{
    for (const auto& category : preferences::getPresetCategories (manager.getPreferences()))
        addChild (category, juce::String (filesystem::categoryPrefix) + "/" + category, kCategory);
}

// Closing deletes the children and opening creates new ones, so child pointers taken before the
// call are dead after it. A node that was closed is left open.
void PresetTreeViewItem::refresh()
{
    setOpen (false);
    setOpen (true);
}

void PresetTreeViewItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
    {
        const auto* tree = getOwnerView();
        const auto focused = tree != nullptr && tree->hasKeyboardFocus (true);
        // The origin is the node's own left edge, so the fill starts at a negative x. For a node
        // at x 40 with width 160 it starts at -40 and is 200 wide, ending at 160 where the row
        // ends.
        theme::fillRowBackground (
            g,
            juce::Rectangle<int> (-getItemPosition (false).getX(), 0, width + getItemPosition (false).getX(), height)
                .toFloat(),
            focused);
    }

    g.setColour (theme::getColour (5));
    g.setFont (font);
    // The icon box spans 3 to 19, so the text at 24 leaves a gap of 5 pixels.
    g.drawText (name, 24, 0, width - 24, height, juce::Justification::centredLeft, true);

    if (icon != nullptr)
    {
        // The box already has the drawing's proportions, so stretching to fill it does not distort
        // the icon.
        const auto box = fitRectangleKeepingAspect (icon->getDrawableBounds(), { 3.0f, 3.0f, 16.0f, 16.0f }, 3);
        icon->drawWithin (g, box, juce::RectanglePlacement::stretchToFit, 1.0f);
    }
}

void PresetTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    // Moving the selection notifies both the old and the new node; only the new one may start a
    // search.
    if (! isNowSelected)
        return;
    manager.clearProperties();
    // Cleared before the search starts, so that a preset awaited from an earlier search is not
    // looked for in this one's results.
    manager.getFoundPresetsList().selectWhenFound ({});
    startSearch();
    manager.updateOkButton();
}

void PresetTreeViewItem::startSearch()
{
    const auto bank = manager.getPresetStore().getCurrentBank();
    switch (kind)
    {
        case kUserRoot:
        case kUserFolder: finder.searchFolder (url); break;
        case kFactory: finder.searchFactory(); break;
        case kBank: finder.searchBank (bank); break;
        case kCategory: finder.search (1, name, bank); break;
        case kFavourites: finder.searchUrls (manager.getFavourites(), bank); break;
        case kRecents:
        {
            // Read again at each selection to pick up presets used since. Without preferences the
            // list in memory is searched as it stands.
            if (auto* preferences = manager.getPreferences())
                recentPresets.load (preferences);
            URLs urls;
            // A preset is searched once, at its first position: a list of A, B, A becomes A, B.
            for (int i = 0; i < recentPresets.size(); ++i)
                urls.addIfNotAlreadyThere (recentPresets.get (i));
            finder.searchUrls (urls, bank);
            break;
        }
        // The root and the categories root have no presets of their own; cancelling ends the
        // search of the node selected before.
        default: finder.cancel();
    }
}

// Works on the children that exist now, so the node it is called on must already be open. The
// first piece is compared with a child's address, because top nodes show a title such as "User"
// that differs from it; later pieces are compared with names.
void PresetTreeViewItem::selectPath (const juce::StringArray& parts, int depth)
{
    if (depth >= parts.size())
        return;
    for (int i = 0; i < getNumSubItems(); ++i)
    {
        auto* child = dynamic_cast<PresetTreeViewItem*> (getSubItem (i));
        if (child == nullptr || (depth == 0 ? child->url != parts[0] : child->name != parts[depth]))
            continue;
        // Opened before going deeper, as the child has no children of its own to search until
        // then. Nodes opened on the way stay open when a later piece is not found.
        child->setOpen (true);
        if (depth + 1 == parts.size())
            child->setSelected (true, true, juce::sendNotification);
        else
            child->selectPath (parts, depth + 1);
        return;
    }
}

// The ids are the ones menuItemChosen switches on, so both lists must change together.
juce::PopupMenu PresetTreeViewItem::createMenu() const
{
    juce::PopupMenu menu;
    switch (kind)
    {
        case kFactory: menu.addItem (1, "Restore Factory Presets"); break;
        case kUserRoot:
            menu.addItem (2, "New Folder");
            menu.addSeparator();
            menu.addItem (5, filesystem::getShowDirectoryText());
            break;
        case kUserFolder:
            menu.addItem (2, "New Folder");
            menu.addItem (3, "Rename Folder");
            menu.addItem (4, "Delete Folder");
            menu.addSeparator();
            menu.addItem (5, filesystem::getShowDirectoryText());
            break;
        case kCategoriesRoot: menu.addItem (6, "New Category"); break;
        case kCategory:
            menu.addItem (7, "Rename Category");
            menu.addItem (8, "Delete Category");
            break;
        default: break;
    }
    return menu;
}

void PresetTreeViewItem::itemClicked (const juce::MouseEvent& event)
{
    auto* tree = getOwnerView();
    auto menu = createMenu();
    if (! event.mods.isPopupMenu() || tree == nullptr || menu.getNumItems() == 0)
        return;
    // A node is deleted when its parent closes, which may happen while the
    // menu is open.
    juce::WeakReference<PresetTreeViewItem> node (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (tree).withMousePosition(),
                        [node] (int item)
                        {
                            // An id of 0 means that the menu was dismissed without a choice.
                            if (node != nullptr && item != 0)
                                node->menuItemChosen (item);
                        });
}

void PresetTreeViewItem::menuItemChosen (int item)
{
    // A folder action on the user root would act on the whole library.
    const auto menu = createMenu();
    // The menu is built anew to see what this kind offers: id 4 on the user root finds only 2 and
    // 5 and is dropped. Separators have id 0, so 0 can pass, but the switch has no action for it.
    bool offered = false;
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        offered = offered || items.getItem().itemID == item;
    if (! offered)
        return;

    switch (item)
    {
        case 1: restoreFactoryPresets(); break;
        case 2: newFolder(); break;
        case 3: renameFolder(); break;
        case 4: confirmDeleteFolder(); break;
        case 5: showDirectory(); break;
        case 6: newCategory(); break;
        case 7: renameCategory(); break;
        case 8: confirmDeleteCategory(); break;
        default: break;
    }
}
