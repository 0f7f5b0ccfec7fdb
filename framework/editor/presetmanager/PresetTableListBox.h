#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SortedPresets;

// The table of the list view: drags show the presets' badge rather than a
// picture of the rows, and the selected rows change colour with the focus.
// Its stretched columns fit the width left beside the vertical scrollbar
// whenever that comes or goes.
class PresetTableListBox : public juce::TableListBox, private juce::ComponentListener
{
public:
    explicit PresetTableListBox (const SortedPresets& presets);
    ~PresetTableListBox() override;

    // One row gives its preset's name, several their number. The badge
    // hangs at the pointer: its own margin keeps it off the hot spot.
    juce::ScaledImage createSnapshotOfRows (const juce::SparseSet<int>& rows, int& x, int& y) override;

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    void componentVisibilityChanged (juce::Component& scrollBar) override;
    void repaintSelectedRows();

    const SortedPresets& presets;
};
