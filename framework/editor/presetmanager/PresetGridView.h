#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetView.h"
#include "framework/ui/tiles/TiledList.h"

class URLs;

namespace presetfinder
{
class Presets;
}

// The found presets as tiles, in the order the search found them: tile
// index and found-list position are the same number.
//
// The found presets may broadcast on the search thread with the message
// thread held; the view then only relays the broadcast to its tiles.
class PresetGridView : public PresetView,
                       public TiledList::Model,
                       public Broadcaster::Listener,
                       public TiledList::Listener
{
public:
    PresetGridView (presetfinder::Presets& presets, URLs& favourites, keyboard::Shortcuts& shortcuts);
    ~PresetGridView() override;

    TiledList& getTiles() noexcept { return *tiles; }

    int getNumSelected() override;
    const PresetDescriptor& getSelected (int i) override;
    void deselectAll() override;
    void selectUrls (const std::vector<juce::String>& urls) override;
    void repaintPreset (const juce::String& url) override;
    void scrollToIndex (int position) override;
    int getNumShown() override { return getNumItems(); }
    const PresetDescriptor& getShown (int i) override;

    int getNumItems() override;
    void paintTile (juce::Graphics& g, int index, bool isSelected, juce::Rectangle<int> area) override;
    juce::var getDragSourceDescription (const TiledList::Indices& indices) override;
    juce::Image createDragImage (const TiledList::Indices& indices) override;

    void broadcasterChanged (Broadcaster& source) override;
    void tileClicked (TiledList&, int index, const juce::MouseEvent& event) override;
    void tileDoubleClicked (TiledList&, int index, const juce::MouseEvent& event) override;
    void returnKeyPressed (TiledList&, const juce::KeyPress&) override { notifyReturnKeyPressed(); }
    void deleteKeyPressed (TiledList&, const juce::KeyPress&) override { notifyDeleteKeyPressed(); }
    void selectionChanged (TiledList&) override;

    void resized() override;

private:
    bool isFound (int index) const;

    presetfinder::Presets& presets;
    juce::Font font;
    URLs& favourites;
    std::unique_ptr<TiledList> tiles;
    bool scrollPending = false;
    int pendingScroll = 0;
    PresetIcons icons;
};
