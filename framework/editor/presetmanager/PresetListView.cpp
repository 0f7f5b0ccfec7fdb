/*
 * Shows the found presets as a sortable table. Rows follow the order of sorted, not that of the
 * search, so a preset's row can change; selections, repaints and scroll targets are therefore
 * carried across by address. On a change or a new sort order the code notes the selected
 * addresses, updates the table and selects the rows where they now stand. The header layout is
 * read from the preferences on construction and written back on destruction.
 */
#include "framework/editor/presetmanager/PresetListView.h"

#include "framework/core/util/TextFormatting.h"
#include "framework/editor/presetmanager/PresetTableListBox.h"
#include "framework/presets/URLs.h"
#include "framework/presets/XmlReader.h"
#include "framework/presets/presetfinder/Presets.h"
#include "framework/ui/lists/TableHeader.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

#include <algorithm>

namespace
{
// What juce::TableHeaderComponent::restoreFromString does, with the stored
// text read by the framework's XML reader: JUCE's own parser hangs or
// crashes on some texts, and this one comes from the preferences file.
void restoreLayout (juce::TableHeaderComponent& header, const juce::String& stored)
{
    const auto layout = xmlreader::parse (stored);
    // Missing or unusable text leaves the header as it was built.
    if (layout == nullptr || ! layout->hasTagName ("TABLELAYOUT"))
        return;

    int index = 0;
    for (const auto* column : layout->getChildIterator())
    {
        const auto id = column->getIntAttribute ("id");
        // The false makes hidden columns count as present. An id the header lacks is skipped, but
        // index still advances. Stored ids 3, 1, 2 go to places 0, 1, 2.
        if (header.getIndexOfColumnId (id, false) >= 0)
        {
            header.moveColumn (id, index);
            header.setColumnWidth (id, column->getIntAttribute ("width"));
            header.setColumnVisible (id, column->getBoolAttribute ("visible"));
        }
        ++index;
    }
    // A layout without sortedCol gives 0, which means no sorted column.
    header.setSortColumnId (layout->getIntAttribute ("sortedCol"), layout->getBoolAttribute ("sortForwards", true));
}
} // namespace

PresetListView::PresetListView (presetfinder::Presets& presets, URLs& favouritesToUse,
                                juce::PropertySet* preferencesToUse)
    : sorted (presets),
      favourites (favouritesToUse),
      font (FontHolder::getInstance()->getDefaultFont()),
      table (std::make_unique<PresetTableListBox> (sorted)),
      preferences (preferencesToUse)
{
    auto header = std::make_unique<wex::TableHeader>();
    header->setStretchToFitActive (true);
    const auto flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                       | juce::TableHeaderComponent::sortable | juce::TableHeaderComponent::appearsOnColumnMenu;
    // The numbers are width, minimum and maximum: Name starts at 300, can shrink to 64 and has no
    // upper limit (-1).
    header->addColumn ("Name", SortedPresets::nameColumn, 300, 64, -1, flags);
    header->addColumn ("Author", SortedPresets::authorColumn, 100, 72, -1, flags);
    header->addColumn ("Modified", SortedPresets::modifiedColumn, 120, 80, -1, flags);
    // Restored before the model is set, so that a remembered sort column
    // reaches sortOrderChanged and the list opens sorted as it was left.
    if (preferences != nullptr)
        restoreLayout (*header, preferences->getValue (layoutPreference));
    table->setHeader (std::move (header));

    table->setRowHeight (22);
    table->setMultipleSelectionEnabled (true);
    table->setModel (this);
    addAndMakeVisible (*table);
    // The first change notice needs these addresses to tell which presets were selected.
    for (int i = 0; i < sorted.size(); ++i)
        rowUrls.push_back (sorted.get (i).url);
    sorted.addListener (this);
}

// The layout is saved while the table still has its header. Clearing the model keeps the table
// from calling into a view that is being destroyed.
PresetListView::~PresetListView()
{
    if (preferences != nullptr)
        preferences->setValue (layoutPreference, table->getHeader().toString());
    sorted.removeListener (this);
    table->setModel (nullptr);
}

// Reads the rows through sorted, so it must run before sorted is reordered. broadcasterChanged
// runs too late for that and uses rowUrls instead.
std::vector<juce::String> PresetListView::getSelectedUrls() const
{
    std::vector<juce::String> urls;
    const auto rows = table->getSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
        if (isRow (rows[i]))
            urls.push_back (sorted.get (rows[i]).url);
    return urls;
}

int PresetListView::findRow (const juce::String& url) const
{
    for (int row = 0; row < sorted.size(); ++row)
        if (sorted.get (row).url == url)
            return row;
    return -1;
}

int PresetListView::getNumSelected()
{
    return table->getNumSelectedRows();
}

const PresetDescriptor& PresetListView::getSelected (int i)
{
    return sorted.get (table->getSelectedRow (i));
}

void PresetListView::deselectAll()
{
    table->deselectAllRows();
}

void PresetListView::selectUrls (const std::vector<juce::String>& urls)
{
    juce::SparseSet<int> rows;
    for (int row = 0; row < sorted.size(); ++row)
        if (std::find (urls.begin(), urls.end(), sorted.get (row).url) != urls.end())
            rows.addRange ({ row, row + 1 });
    // Selects without notification, so restoring a selection is not announced through
    // selectedRowsChanged. Addresses with no row are dropped.
    table->setSelectedRows (rows, juce::dontSendNotification);
}

void PresetListView::repaintPreset (const juce::String& url)
{
    const auto row = findRow (url);
    if (row >= 0)
        table->repaintRow (row);
}

void PresetListView::scrollToIndex (int position)
{
    // position counts in search order. A preset found first, at 0, may stand in row 9 once sorted,
    // so its row is looked up by address.
    const auto& found = sorted.getFoundPresets();
    if (position < 0 || position >= found.size())
        return;
    const auto row = findRow (found.getPreset (position).url);
    if (row >= 0)
        table->scrollToEnsureRowIsOnscreen (row);
}

void PresetListView::broadcasterChanged (Broadcaster&)
{
    // The row addresses still describe the rows as shown before the change.
    std::vector<juce::String> urls;
    // Read before updateContent, which drops selected rows beyond the new count. If rows a, b, c
    // lose a while c is selected, old row 2 gives c, which is then selected in row 1. A removed
    // preset matches no row and falls out of the selection.
    const auto rows = table->getSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i] >= 0 && rows[i] < (int) rowUrls.size())
            urls.push_back (rowUrls[(size_t) rows[i]]);

    table->updateContent();
    // The number of rows can stay the same while their presets differ, so the whole table is
    // repainted.
    table->repaint();
    selectUrls (urls);

    rowUrls.clear();
    for (int i = 0; i < sorted.size(); ++i)
        rowUrls.push_back (sorted.get (i).url);
}

int PresetListView::getNumRows()
{
    return sorted.size();
}

void PresetListView::paintRowBackground (juce::Graphics& g, int, int width, int height, bool selected)
{
    if (selected)
        theme::fillRowBackground (g, { 0.0f, 0.0f, (float) width, (float) height }, table->hasKeyboardFocus (true));
}

void PresetListView::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (! isRow (row))
        return;
    const auto& preset = sorted.get (row);
    juce::String text;
    switch (column)
    {
        case SortedPresets::nameColumn:
            // drawEntry paints this cell, so the text drawing below is skipped.
            icons.drawEntry (g, preset, favourites.contains (preset.url), font, width, height);
            return;
        case SortedPresets::authorColumn: text = preset.author; break;
        case SortedPresets::modifiedColumn:
            // Without a file time the cell stays blank.
            if (! preset.hasFileTime)
                return;
            // Too narrow for "Yesterday, 09:04": the locale's short date.
            text = formatRelativeDate (juce::Time (preset.fileTime), width < 116, false);
            break;
        default: return;
    }
    g.setColour (theme::getColour (5));
    g.setFont (font);
    g.drawText (text, 4, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void PresetListView::selectedRowsChanged (int lastRowSelected)
{
    // Clearing the selection gives -1, which is not announced.
    if (isRow (lastRowSelected))
        notifySelectionChanged (sorted.get (lastRowSelected));
}

void PresetListView::sortOrderChanged (int columnId, bool forwards)
{
    // Taken first, because rebuild gives the rows new numbers: with three rows, the preset
    // selected in row 0 moves to row 2 when the order is reversed.
    const auto urls = getSelectedUrls();
    sorted.setSortOrder (columnId, forwards);
    sorted.rebuild();
    table->updateContent();
    selectUrls (urls);
}

juce::var PresetListView::getDragSourceDescription (const juce::SparseSet<int>& rows)
{
    std::vector<const PresetDescriptor*> dragged;
    for (int i = 0; i < rows.size(); ++i)
        if (isRow (rows[i]))
            dragged.push_back (&sorted.get (rows[i]));
    const auto text = makePresetDragDescription (dragged);
    // A void description keeps the table from starting a drag.
    return text.isEmpty() ? juce::var() : juce::var (text);
}

void PresetListView::cellClicked (int row, int, const juce::MouseEvent& event)
{
    if (isRow (row))
        notifyPresetClicked (sorted.get (row), event);
}

void PresetListView::cellDoubleClicked (int row, int, const juce::MouseEvent& event)
{
    if (isRow (row))
        notifyPresetDoubleClicked (sorted.get (row), event);
}

void PresetListView::returnKeyPressed (int)
{
    notifyReturnKeyPressed();
}

void PresetListView::deleteKeyPressed (int)
{
    notifyDeleteKeyPressed();
}

void PresetListView::resized()
{
    table->setBounds (getLocalBounds());
}
