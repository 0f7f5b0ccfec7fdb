#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetView.h"

#include <optional>
#include <utility>
#include <vector>

class PresetManagerComponent;
class URLs;

namespace keyboard
{
class Shortcuts;
}
namespace presetfinder
{
class Presets;
}

// Builds the view of a view mode: 0 the grid, anything else the list.
std::unique_ptr<PresetView> makePresetView (int viewMode, presetfinder::Presets& presets, URLs& favourites,
                                            keyboard::Shortcuts& shortcuts, PresetManagerComponent& manager,
                                            juce::PropertySet* preferences);

// The found presets of the preset manager, in a grid or a list view. It
// turns what the user does in the view into the manager's actions, which
// depend on the manager's mode, and selects a preset as soon as the search
// delivers it.
//
// The found presets broadcast on the search thread with the message thread
// held: the pending selection then selects without notification, so that
// nothing is loaded from that thread.
class FoundPresetsList : public juce::Component, public PresetView::Listener, public Broadcaster::Listener
{
public:
    FoundPresetsList (presetfinder::Presets& presets, PresetManagerComponent& manager, juce::PropertySet* preferences,
                      bool offerDefault, keyboard::Shortcuts& shortcuts, int viewMode);
    ~FoundPresetsList() override;

    PresetView& getView() noexcept { return *view; }
    void setViewMode (int viewMode);
    void selectWhenFound (const juce::String& url);
    const std::optional<juce::String>& getPendingUrl() const noexcept { return pending; }
    void deselectAll();
    std::vector<std::pair<juce::String, juce::String>> getSelectedPresets();

    // The context menu of a right click on the preset: favourites, default,
    // delete and show-directory items by what the preset is.
    juce::PopupMenu createPresetMenu (const PresetDescriptor& preset) const;
    void menuItemChosen (int item, const PresetDescriptor& preset);
    void addSelectedToFavourites();
    void removeSelectedFromFavourites();

    // Deletion after a Yes/No question. User files go to the desktop trash,
    // factory programs are only hidden, programs inside banks stay; what
    // could not be deleted is reported in one message.
    void deleteSelected();
    void confirmDelete (const std::vector<PresetDescriptor>& presetsToDelete);
    void deletePresets (const std::vector<PresetDescriptor>& presetsToDelete);

    void resized() override;

    void selectionChanged (PresetView& view, const PresetDescriptor& preset) override;
    void presetClicked (PresetView& view, const PresetDescriptor& preset, const juce::MouseEvent& event) override;
    void presetDoubleClicked (PresetView& view, const PresetDescriptor& preset, const juce::MouseEvent& event) override;
    void returnKeyPressed (PresetView& view) override;
    void deleteKeyPressed (PresetView&) override { deleteSelected(); }
    void broadcasterChanged (Broadcaster& source) override;

private:
    void applyPendingSelection();
    void loadAndClose (const PresetDescriptor& preset);
    void saveUnderName();

    keyboard::Shortcuts& shortcuts;
    presetfinder::Presets& presets;
    PresetManagerComponent& manager;
    std::unique_ptr<PresetView> view;
    juce::PropertySet* const preferences;
    const bool offerDefault;
    std::optional<juce::String> pending;
};
