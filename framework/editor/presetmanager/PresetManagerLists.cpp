/*
 * Puts the folder tree and the found-presets list side by side with a splitter between them, and
 * keeps the view buttons and the list in step with the shared view state. A click on a button only
 * writes its id into the view state; the broadcast that follows selects the matching button and
 * switches the list, so a mode set elsewhere takes the same path. The constructor registers this
 * object as a listener once the parts exist, and the destructor takes those registrations back
 * before it stores the tree state and the splitter position.
 */
#include "framework/editor/presetmanager/PresetManagerLists.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/core/platform/Preferences.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetManagerUiState.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/presets/PresetStore.h"
#include "framework/ui/layout/TitleContainerComp.h"
#include "framework/ui/theme/Theme.h"

int PresetManagerComponent::Lists::splitterPosition = 200;

PresetManagerComponent::Lists::Lists (PresetManagerComponent& manager, presetfinder::Presets& presets,
                                      presetfinder::FindPresets& finder, PresetStore& presetStore,
                                      juce::PropertySet* preferencesToUse, EditorBase& editor, UiState& viewStateToUse,
                                      RecentPresetList& recentPresets)
    : root (std::make_unique<PresetTreeViewItem> ("Presets", "", PresetTreeViewItem::kRoot, manager, editor, presets,
                                                  finder, recentPresets)),
      layout (true, 1, splitterPosition, false, 40),
      preferences (preferencesToUse),
      shortcuts (editor.getShortcuts()),
      viewState (viewStateToUse)
{
    // The title containers take over the tree and the list, so plain pointers are kept before the
    // moves; they are valid for as long as the containers live.
    auto treeView = std::make_unique<PresetTreeView>();
    tree = treeView.get();
    auto foundList = std::make_unique<FoundPresetsList> (presets, manager, preferences,
                                                         isNotAaxWrapper (editor.getCore().wrapperType), shortcuts,
                                                         viewState.getViewMode());
    found = foundList.get();

    treeContainer = std::make_unique<TitleContainerComp> (std::move (treeView));
    splitter = std::make_unique<SplitterBar> (layout);
    listContainer = std::make_unique<TitleContainerComp> (std::move (foundList));

    gridButton = createIconRadioButton ("framework/grid.svg", 0);
    listButton = createIconRadioButton ("framework/list.svg", 1);

    auto& treeTitle = treeContainer->getTitleComp();
    // In save mode the same tree picks the folder to save into, so only its titles differ.
    if (manager.getMode() == kSave)
    {
        treeTitle.setTitle ("Save");
        treeTitle.setSubtitle ("Destination Folder");
    }
    else
    {
        treeTitle.setTitle ("Folder");
        treeTitle.setSubtitle ("Tree");
    }
    listContainer->getTitleComp().setTitle ("Preset");
    listContainer->getTitleComp().setSubtitle ("List");

    const auto item = RowLayout::Item (22, 22).setAlignEnd (true).setMargins (3);
    listContainer->getTitleComp().addItem (listButton.get(), item, 0);
    listContainer->getTitleComp().addItem (gridButton.get(), item, 1);
    // Shows the stored mode before this object listens to the buttons, so the first selection is
    // not reported back to it.
    getViewButton (viewState.getViewMode()).select (false);

    // A hidden root has no button to open it with, so it is opened in code below.
    tree->setRootItemVisible (false);
    root->setShowsBank (presetStore.getCurrentBank() != nullptr);
    root->setOpen (true);
    tree->setColour (juce::TreeView::backgroundColourId, theme::getColour (1));
    tree->setRootItem (root.get());

    addAndMakeVisible (*treeContainer);
    addAndMakeVisible (*splitter);
    addAndMakeVisible (*listContainer);
    gridButton->addListener (this);
    listButton->addListener (this);

    makeTooltips();
    shortcuts.addListener (this);
    viewState.addListener (this);
    splitter->addListener (this);
}

PresetManagerComponent::Lists::~Lists()
{
    splitter->removeListener (this);
    viewState.removeListener (this);
    shortcuts.removeListener (this);
    gridButton->removeListener (this);
    listButton->removeListener (this);
    // Has to come before the root is detached below, because the openness is read from the items
    // in the tree.
    if (preferences != nullptr)
        preferences::saveTreeViewState (preferences, *tree, foldersKey);
    splitterPosition = layout.getRequestedPosition();
    // The tree does not own its root item, so it is detached while both still exist.
    tree->setRootItem (nullptr);
}

void PresetManagerComponent::Lists::makeTooltips()
{
    gridButton->setTooltip (keyboard::makeTooltip ("Show presets in a grid", shortcuts, "browser--show-as-grid"));
    listButton->setTooltip (keyboard::makeTooltip ("Show presets in a list", shortcuts, "browser--show-as-list"));
}

void PresetManagerComponent::Lists::resized()
{
    // The limit depends on the width, so it is renewed on every resize before laying out: 700
    // pixels wide gives a maximum position of 660.
    layout.setMaximumPosition (getWidth() - 40);
    layout.setBounds (getLocalBounds());
    layout.layOut (treeContainer.get(), splitter.get(), listContainer.get());
}

// The id is the one given to createIconRadioButton(): 0 for the grid, 1 for the list. An id equal
// to the current mode ends in setViewMode() without a broadcast, so selecting a button from
// broadcasterChanged() cannot start a loop.
void PresetManagerComponent::Lists::radioButtonSelected (ukit::RadioButton*, int, int id)
{
    viewState.setViewMode (id);
}

// Both the view state and the shortcuts report here. A change of the shortcuts rebuilds the
// tooltips, whose texts are made from them.
void PresetManagerComponent::Lists::broadcasterChanged (Broadcaster& source)
{
    if (&source == &viewState)
    {
        getViewButton (viewState.getViewMode()).select (false);
        found->setViewMode (viewState.getViewMode());
    }
    else
        makeTooltips();
}
