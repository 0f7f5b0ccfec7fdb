#include "framework/editor/presetmanager/PresetTableListBox.h"

#include "framework/editor/presetmanager/SortedPresets.h"
#include "framework/ui/helpers/BadgeImage.h"

PresetTableListBox::PresetTableListBox (const SortedPresets& presetsToShow)
    : presets (presetsToShow)
{
    getVerticalScrollBar().addComponentListener (this);
}

PresetTableListBox::~PresetTableListBox()
{
    getVerticalScrollBar().removeComponentListener (this);
}

// JUCE fits the columns only when the table is resized: rows that came
// later and brought the vertical scrollbar left the columns as wide as the
// whole table, a scrollbar's width too wide, and scrolling sideways.
void PresetTableListBox::componentVisibilityChanged (juce::Component&)
{
    getHeader().resizeAllColumnsToFit (getVisibleContentWidth());
}

juce::ScaledImage PresetTableListBox::createSnapshotOfRows (const juce::SparseSet<int>& rows, int& x, int& y)
{
    const auto pointer = getMouseXYRelative();
    x = pointer.x;
    y = pointer.y;
    const auto single = rows.size() == 1 && rows[0] >= 0 && rows[0] < presets.size();
    const auto text = single ? presets.get (rows[0]).name : juce::String (rows.size());
    const auto scale = (float) getApproximateScaleFactorForComponent (this);
    return { makeBadgeImage (text, scale), scale };
}

void PresetTableListBox::focusGained (FocusChangeType cause)
{
    repaintSelectedRows();
    juce::TableListBox::focusGained (cause);
}

void PresetTableListBox::focusLost (FocusChangeType cause)
{
    repaintSelectedRows();
    juce::TableListBox::focusLost (cause);
}

void PresetTableListBox::repaintSelectedRows()
{
    const auto selected = getSelectedRows();
    for (int i = 0; i < selected.size(); ++i)
        repaintRow (selected[i]);
}
