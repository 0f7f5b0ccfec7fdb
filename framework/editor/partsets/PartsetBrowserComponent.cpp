/*
 * Runs the browser from opening to closing. The constructor builds the tree and opens its root,
 * which asks collectPartsets for the rows; a selected row comes back through loadPartset. Removal
 * goes from askToRemoveSelected through a confirmation callback to removeSelected, which changes
 * files and the list of hidden factory addresses. Rows are only made when the root opens, so such
 * changes show once rebuildTree has closed and reopened it. Return, Escape, a double click and the
 * buttons all end in close.
 */
#include "framework/editor/partsets/PartsetBrowserComponent.h"

#include "framework/core/platform/DesktopLauncher.h"
#include "framework/core/platform/DesktopTrash.h"
#include "framework/core/processor/PresetLoader.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/partsets/PartsetTreeItems.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryListing.h"
#include "framework/presets/PartsetDescriptor.h"
#include "framework/ui/components/HoverBox.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"

namespace
{
// collectPartsets puts these prefixes in front of the addresses, and removeSelected tells by them
// whether to hide a partset or to trash a file, so both have to use the same text.
constexpr const char* factoryPartsetPrefix = "[FPrt]/";
constexpr const char* userPartsetPrefix = "[Part]/";

// Removes the selected partsets once the user said Yes; the browser may
// have gone with its hover box meanwhile.
class PartsetDeleteConfirmation : public PopupAlertDialogCallback
{
public:
    explicit PartsetDeleteConfirmation (PartsetBrowserComponent& browser)
        : owner (&browser)
    {
    }

    void alertClosed (int result) override
    {
        // The pointer turns null when the browser is deleted, so a late Yes does nothing.
        if (result == 1 && owner != nullptr)
            owner->removeSelected();
    }

private:
    juce::Component::SafePointer<PartsetBrowserComponent> owner;
};
}

PartsetBrowserComponent::PartsetBrowserComponent (const PartsetDescriptor& descriptor, const juce::StringArray& deleted,
                                                  const juce::XmlElement* factory, int id, PresetLoader& presetLoader,
                                                  filesystem::FileSystem& files, EditorBase& owner)
    : editor (owner),
      partset (descriptor),
      deletedFactoryPartsets (deleted),
      factoryPartsets (factory != nullptr ? std::make_unique<juce::XmlElement> (*factory) : nullptr),
      partsetId (id),
      loader (presetLoader),
      fileSystem (files)
{
    auto treeView = std::make_unique<PartsetTreeView> (*this);
    // Taken before the move below hands the tree to the container and leaves treeView null.
    tree = treeView.get();
    tree->setColour (juce::TreeView::backgroundColourId, theme::getColour (1));
    tree->setOpenCloseButtonsVisible (false);
    tree->setExplicitFocusOrder (1);
    treeContainer = std::make_unique<TitleContainerComp> (std::move (treeView));

    folderIcon = gfx::createIcon ("framework/folder.svg", theme::getColour (15));
    documentIcon = gfx::createIcon ("framework/document.svg", theme::getColour (14));
    // getFolderIcon and getDocumentIcon dereference these pointers, so an icon that could not be
    // made is replaced by an empty drawable, which paints nothing.
    if (folderIcon == nullptr)
        folderIcon = std::make_unique<juce::DrawableComposite>();
    if (documentIcon == nullptr)
        documentIcon = std::make_unique<juce::DrawableComposite>();
    setOpaque (true);

    treeContainer->getTitleComp().setTitle (partset.getTitle());
    treeContainer->getTitleComp().setSubtitle ("Settings");
    addAndMakeVisible (*treeContainer);

    tree->setRootItemVisible (true);
    tree->setMultiSelectEnabled (true);
    // Items start closed, so opening the root below is a real change and calls its
    // itemOpennessChanged, which fills in the rows.
    tree->setDefaultOpenness (false);
    root = std::make_unique<RootPartsetTreeViewItem> (*this);
    root->setDrawsInLeftMargin (true);
    root->setDrawsInRightMargin (false);
    tree->setRootItem (root.get());
    root->setOpen (true);

    for (auto* button : { &okButton, &cancelButton })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
        button->setWantsKeyboardFocus (true);
    }
    // Calls resized, which needs the container made above.
    setSize (width, height);
}

PartsetBrowserComponent::~PartsetBrowserComponent()
{
    // The tree does not own its root item. The container holding the tree is declared after root
    // and so destroyed before it; the two are parted here while both still exist.
    tree->setRootItem (nullptr);
}

juce::String PartsetBrowserComponent::getUserFolder() const
{
    return fileSystem.getDataFolder ("Partsets/" + partset.getName());
}

juce::Array<std::pair<juce::String, juce::String>> PartsetBrowserComponent::collectPartsets() const
{
    juce::Array<std::pair<juce::String, juce::String>> found;
    if (factoryPartsets != nullptr)
    {
        int number = 0;
        for (auto* child : factoryPartsets->getChildIterator())
        {
            // The number counts hidden partsets too, so an address stays the same whatever else is
            // removed: with the second of three hidden, the others are still [FPrt]/1 and
            // [FPrt]/3.
            const auto url = factoryPartsetPrefix + juce::String (++number);
            if (! deletedFactoryPartsets.contains (url, true))
                found.add ({ child->getStringAttribute ("Name"), url });
        }
    }

    const auto folder = getUserFolder();
    if (folder.isEmpty())
        return found;

    juce::StringArray paths;
    for (const auto& file : filesystem::listFolder (juce::File (folder), juce::File::findFiles, "*.xml"))
        paths.add (file.getFullPathName());
    // Sorted without regard to case, so the rows do not depend on the order in which the folder
    // lists its files.
    paths.sort (true);
    for (const auto& path : paths)
    {
        const juce::File file (path);
        // For a group named Filter, Bass.xml gives the name Bass and the address
        // [Part]/Filter/Bass.xml. The file itself is not opened for this.
        found.add (
            { file.getFileNameWithoutExtension(), userPartsetPrefix + partset.getName() + "/" + file.getFileName() });
    }
    return found;
}

void PartsetBrowserComponent::loadPartset (const juce::String& address)
{
    loader.loadPartset (partsetId, address);
}

void PartsetBrowserComponent::askToRemoveSelected()
{
    // The root may be selected with partsets; on its own there is nothing to remove.
    bool anyPartset = false;
    for (int i = 0; i < tree->getNumSelectedItems(); ++i)
        anyPartset = anyPartset || tree->getSelectedItem (i) != root.get();
    if (! anyPartset)
        return;
    const auto message = tree->getNumSelectedItems() == 1 ? "Are you sure you want to remove the selected partset?"
                                                          : "Are you sure you want to remove the selected partsets?";
    // Nothing is removed yet: removeSelected reads the selection again when the answer arrives.
    showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, message, new PartsetDeleteConfirmation (*this), tree);
}

void PartsetBrowserComponent::removeSelected()
{
    bool trashFailed = false;
    for (int i = 0; i < tree->getNumSelectedItems(); ++i)
    {
        // The root is no NodePartsetTreeViewItem, so the cast skips it when it is selected along
        // with partsets.
        const auto* node = dynamic_cast<NodePartsetTreeViewItem*> (tree->getSelectedItem (i));
        if (node == nullptr)
            continue;
        const auto& url = node->getUrl();
        if (url.startsWith (userPartsetPrefix))
        {
            // The resolved path stays inside the partsets folder, whatever
            // the file name holds.
            const auto path = fileSystem.resolveUrl (url);
            // A file that is already gone does not count as a failure. A failed move does not stop
            // the loop either, and several of them give one alert at the end.
            if (path.isNotEmpty() && juce::File (path).existsAsFile()
                && ! desktoptrash::moveToTrash (juce::File (path)))
                trashFailed = true;
        }
        else if (url.startsWith (factoryPartsetPrefix))
        {
            deletedFactoryPartsets.addIfNotAlreadyThere (url, true);
        }
    }
    // Has to wait for the end of the loop, because closing the root deletes the rows that the loop
    // reads.
    rebuildTree();
    if (trashFailed)
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, trashFailedMessage, nullptr, tree);
}

void PartsetBrowserComponent::restoreFactoryPartsets()
{
    deletedFactoryPartsets.clear();
    rebuildTree();
}

void PartsetBrowserComponent::showDirectory()
{
    const auto folder = getUserFolder();
    if (folder.isNotEmpty())
        DesktopLauncher::openFolder (juce::File (folder));
}

void PartsetBrowserComponent::rebuildTree()
{
    // setOpen acts only on a change, so the root must close before opening can list the partsets
    // anew. Pointers to the old rows are invalid afterwards.
    root->setOpen (false);
    root->setOpen (true);
}

void PartsetBrowserComponent::close (bool accepted)
{
    auto* box = findParentComponentOfClass<HoverBox>();
    if (box == nullptr)
        return;
    // The editor receives a reference to this browser, so it is told before the box is dismissed.
    editor.partsetBrowserClosed (*this, accepted);
    dismissHoverBox (box);
}

void PartsetBrowserComponent::paint (juce::Graphics& g)
{
    g.fillAll (theme::getColour (0));
}

void PartsetBrowserComponent::resized()
{
    // At 230 by 300 the tree gets the upper 260 pixels, OK spans x 86 to 150 and Cancel 158 to
    // 222, which leaves 8 pixels between them, to the right and below.
    const auto w = getWidth();
    const auto h = getHeight();
    treeContainer->setBounds (0, 0, w, h - 40);
    okButton.setBounds (w - 144, h - 32, 64, 24);
    cancelButton.setBounds (w - 72, h - 32, 64, 24);
}

bool PartsetBrowserComponent::keyPressed (const juce::KeyPress& key)
{
    // Other keys are reported as unused, so that parent components can still take them.
    if (key != juce::KeyPress::escapeKey)
        return false;
    close (false);
    return true;
}

void PartsetBrowserComponent::buttonClicked (juce::Button* button)
{
    close (button == &okButton);
}
