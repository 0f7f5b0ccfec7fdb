#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Places components in one row (or one column): some from the start, some
// from the far end, one possibly stretching over what is left between them.
// Facing margins collapse to the larger of the two, the paddings separate
// the outermost items from the area's edges, and every item for which no
// room is left is hidden. The layout does not own its components; it holds
// safe pointers and skips the ones deleted since they were added.
//
// Message thread only.
class RowLayout
{
public:
    // The layout of one component; the setters chain.
    class Item
    {
    public:
        Item (int width, int height);

        bool getStretch() const noexcept { return stretch; }
        int getWidth() const noexcept { return width; }
        int getHeight() const noexcept { return height; }
        bool getAlignEnd() const noexcept { return alignEnd != 0; }
        bool getHasCrossOffset() const noexcept { return hasCrossOffset != 0; }
        int getCrossOffset() const noexcept { return crossOffset; }
        bool getVisible() const noexcept { return visible; }
        int getMarginBefore() const noexcept { return marginBefore; }
        int getMarginAfter() const noexcept { return marginAfter; }

        Item& setStretch (bool shouldStretch) noexcept;
        Item& setWidth (int newWidth) noexcept;
        // A negative height takes the full height of the area.
        Item& setHeight (int newHeight) noexcept;
        Item& setAlignEnd (bool shouldAlignEnd) noexcept;
        Item& setHasCrossOffset (bool hasOffset) noexcept;
        // In the parent's coordinates, used when the item has a cross offset.
        Item& setCrossOffset (int offset) noexcept;
        Item& setVisible (bool mayShow) noexcept;
        Item& setMarginBefore (int margin) noexcept;
        Item& setMarginAfter (int margin) noexcept;
        Item& setMargins (int margin) noexcept;

    private:
        bool stretch = false;
        int width;
        int height;
        int alignEnd = 0;
        int hasCrossOffset = 0;
        int crossOffset = 0;
        bool visible = true;
        int marginBefore = 6;
        int marginAfter = 6;
    };

    void setVertical (bool isVertical) noexcept { vertical = isVertical; }
    void setPadding (int padding) noexcept { paddingStart = paddingEnd = padding; }

    void add (juce::Component* component, const Item& item);
    // Before the entry at the index; at the end when the index is the count.
    void insert (juce::Component* component, const Item& item, int index);
    int size() const noexcept { return static_cast<int> (entries.size()); }

    // Callers pass their own local bounds: a full-height item and a cross
    // offset are placed in the parent's coordinates.
    void layOut (juce::Rectangle<int> area);

private:
    struct Entry
    {
        juce::Component::SafePointer<juce::Component> component;
        Item item;
    };

    bool vertical = false;
    int paddingStart = 4;
    int paddingEnd = 4;
    std::vector<Entry> entries;
};
