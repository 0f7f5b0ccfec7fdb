#pragma once

#include "framework/ui/lists/ListBox.h"

#include <array>

namespace keyboard
{
class Shortcuts;
}

// The working copy of the MIDI program-change list that the preset manager
// edits: 128 rows, row i standing for program i and showing the number
// i + 1 and the name of the linked preset. Presets dragged from the
// manager's own preset views and dropped on a row are linked from there on.
//
// Message thread only.
class MidiProgramsListBox : public wex::ListBox, public juce::ListBoxModel, public juce::DragAndDropTarget
{
public:
    static constexpr int numPrograms = 128;

    // The preset manager hosting the list: it decides which drags carry its
    // presets and links its selected presets on a drop.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual bool isOwnPresetDrag (const SourceDetails& details) = 0;
        virtual void assignSelectedToPrograms() = 0;
    };

    MidiProgramsListBox (Owner& owner, keyboard::Shortcuts& shortcuts);

    // Rows outside 0 to 127 throw std::out_of_range.
    void setLink (int row, const juce::String& name, const juce::String& url);
    bool hasLink (int row) const;
    juce::String getLinkName (int row) const;
    juce::String getLinkUrl (int row) const;
    void clearLink (int row);
    void clearAll();
    void removeSelected();

    int getDropRow() const noexcept { return dropRow; }

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void deleteKeyPressed (int lastRowSelected) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    // The context menu of a row; item 1 removes the selected links.
    juce::PopupMenu createRowMenu() const;

private:
    struct Link
    {
        bool linked = false;
        juce::String url;
        juce::String name;
    };

    void trackDrag (juce::Point<int> position);

    Owner& owner;
    keyboard::Shortcuts& shortcuts;
    juce::Font nameFont;
    juce::Font numberFont;
    int dropRow = -1;
    std::array<Link, numPrograms> slots;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiProgramsListBox)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiProgramsListBox)
};
