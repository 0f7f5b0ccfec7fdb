#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetView.h"
#include "framework/editor/presetmanager/SortedPresets.h"

class PresetTableListBox;
class URLs;

namespace presetfinder
{
class Presets;
}

// The found presets as a table of name, author and modification date,
// sortable by each column. The header's layout and sort order are kept in
// the preferences across runs; the selection follows the presets by
// address through every search batch and every re-sort.
//
// The found presets may broadcast on the search thread with the message
// thread held; the sorted copy and the table are then refreshed there, and
// the selection is restored without notification.
class PresetListView : public PresetView, public juce::TableListBoxModel, public Broadcaster::Listener
{
public:
    static constexpr const char* layoutPreference = "PresetBrowserListView";

    PresetListView (presetfinder::Presets& presets, URLs& favourites, juce::PropertySet* preferences);
    ~PresetListView() override;

    PresetTableListBox& getTable() noexcept { return *table; }
    const SortedPresets& getSortedPresets() const noexcept { return sorted; }

    int getNumSelected() override;
    const PresetDescriptor& getSelected (int i) override;
    void deselectAll() override;
    void selectUrls (const std::vector<juce::String>& urls) override;
    void repaintPreset (const juce::String& url) override;
    void scrollToIndex (int position) override;
    int getNumShown() override { return sorted.size(); }
    const PresetDescriptor& getShown (int i) override { return sorted.get (i); }

    void broadcasterChanged (Broadcaster& source) override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override;
    void cellClicked (int row, int column, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent& event) override;
    void returnKeyPressed (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;

    void resized() override;

private:
    bool isRow (int row) const noexcept { return row >= 0 && row < sorted.size(); }
    std::vector<juce::String> getSelectedUrls() const;
    int findRow (const juce::String& url) const;

    SortedPresets sorted;
    URLs& favourites;
    juce::Font font;
    PresetIcons icons;
    std::unique_ptr<PresetTableListBox> table;
    juce::PropertySet* const preferences;
    // Each row's address as the table last showed it.
    std::vector<juce::String> rowUrls;
};
