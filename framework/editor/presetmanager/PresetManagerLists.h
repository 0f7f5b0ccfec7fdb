/*
 * Declares the component that pairs the folder tree with the found-presets list. It owns the root
 * item, the containers, the splitter and the view buttons, but only refers to the preferences,
 * shortcuts and view state, which have to outlive it because its destructor still uses them. The
 * accessors return references into these parts, valid only while the component exists.
 */
#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/ui/split/SplitLayout.h"
#include "framework/ui/split/SplitterBar.h"
#include "framework/ui/ukit/RadioButton.h"
#include "framework/ui/ukit/SvgRadioButton.h"

class PresetTreeView;
class PresetTreeViewItem;
class TitleContainerComp;

namespace keyboard
{
class Shortcuts;
}

// The left side of the preset manager: the folder tree, a splitter, and the
// found presets with the grid and list buttons in their title bar. The
// splitter position outlives every manager of the process; the tree's
// openness goes to the preference "PresetBrowserFolders".
class PresetManagerComponent::Lists : public juce::Component,
                                      public ukit::RadioButton::Listener,
                                      public Broadcaster::Listener,
                                      public SplitterBar::Listener
{
public:
    static constexpr const char* foldersKey = "PresetBrowserFolders";
    // Read when an instance is made and written when one is destroyed, so with two open at once
    // the last one closed decides.
    static int splitterPosition;

    Lists (PresetManagerComponent& manager, presetfinder::Presets& presets, presetfinder::FindPresets& finder,
           PresetStore& presetStore, juce::PropertySet* preferences, EditorBase& editor, UiState& viewState,
           RecentPresetList& recentPresets);
    ~Lists() override;

    PresetTreeViewItem& getRoot() noexcept { return *root; }
    PresetTreeView& getTree() noexcept { return *tree; }
    FoundPresetsList& getFoundPresetsList() noexcept { return *found; }
    SplitLayout& getSplitLayout() noexcept { return layout; }
    TitleContainerComp& getTreeContainer() noexcept { return *treeContainer; }
    TitleContainerComp& getListContainer() noexcept { return *listContainer; }
    // Any id other than 0 gives the list button, so an unexpected stored mode still finds a
    // button.
    ukit::SvgRadioButton& getViewButton (int id) noexcept { return id == 0 ? *gridButton : *listButton; }

    void resized() override;
    void radioButtonSelected (ukit::RadioButton* button, int groupId, int id) override;
    void broadcasterChanged (Broadcaster& source) override;
    void splitterDragStarted (SplitterBar&) override {}
    // The new position is taken from the layout, not from the argument.
    void splitterMoved (SplitterBar&, int) override { resized(); }
    void splitterDragEnded (SplitterBar&) override {}

private:
    void makeTooltips();

    // Declared ahead of the containers, so it is destroyed after the tree that displays it.
    std::unique_ptr<PresetTreeViewItem> root;
    SplitLayout layout;
    // Owned by treeContainer, as found is by listContainer; both are set in the constructor.
    PresetTreeView* tree = nullptr;
    FoundPresetsList* found = nullptr;
    std::unique_ptr<TitleContainerComp> treeContainer;
    std::unique_ptr<SplitterBar> splitter;
    std::unique_ptr<TitleContainerComp> listContainer;
    // May be null; the tree's openness is then not saved.
    juce::PropertySet* const preferences;
    keyboard::Shortcuts& shortcuts;
    UiState& viewState;
    std::unique_ptr<ukit::SvgRadioButton> gridButton, listButton;
};
