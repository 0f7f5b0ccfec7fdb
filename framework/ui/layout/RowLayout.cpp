/*
 * Keeps a list of components with their sizes and margins, and places them in a single pass that
 * narrows a free span from both ends. Entries are served in list order, so earlier ones get room
 * first and a stretching entry belongs after those it must leave room for. Nothing moves when an
 * entry is added; the caller runs layOut for that.
 */
#include "framework/ui/layout/RowLayout.h"

#include <algorithm>

// Width runs along the layout and height across it: in a column, an item of 40 by 20 gives a
// component 20 wide and 40 high.
RowLayout::Item::Item (int itemWidth, int itemHeight)
    : width (itemWidth),
      height (itemHeight)
{
}

RowLayout::Item& RowLayout::Item::setStretch (bool shouldStretch) noexcept
{
    stretch = shouldStretch;
    return *this;
}

RowLayout::Item& RowLayout::Item::setWidth (int newWidth) noexcept
{
    width = newWidth;
    return *this;
}

RowLayout::Item& RowLayout::Item::setHeight (int newHeight) noexcept
{
    height = newHeight;
    return *this;
}

RowLayout::Item& RowLayout::Item::setAlignEnd (bool shouldAlignEnd) noexcept
{
    alignEnd = shouldAlignEnd ? 1 : 0;
    return *this;
}

RowLayout::Item& RowLayout::Item::setHasCrossOffset (bool hasOffset) noexcept
{
    hasCrossOffset = hasOffset ? 1 : 0;
    return *this;
}

RowLayout::Item& RowLayout::Item::setCrossOffset (int offset) noexcept
{
    crossOffset = offset;
    return *this;
}

RowLayout::Item& RowLayout::Item::setVisible (bool mayShow) noexcept
{
    visible = mayShow;
    return *this;
}

RowLayout::Item& RowLayout::Item::setMarginBefore (int margin) noexcept
{
    marginBefore = margin;
    return *this;
}

RowLayout::Item& RowLayout::Item::setMarginAfter (int margin) noexcept
{
    marginAfter = margin;
    return *this;
}

RowLayout::Item& RowLayout::Item::setMargins (int margin) noexcept
{
    marginBefore = marginAfter = margin;
    return *this;
}

void RowLayout::add (juce::Component* component, const Item& item)
{
    entries.push_back ({ component, item });
}

void RowLayout::insert (juce::Component* component, const Item& item, int index)
{
    // Clamped to the valid range: with three entries, -1 inserts at the front and 9 at the end.
    const auto at = static_cast<std::size_t> (juce::jlimit (0, size(), index));
    entries.insert (entries.begin() + static_cast<std::ptrdiff_t> (at), { component, item });
}

void RowLayout::layOut (juce::Rectangle<int> area)
{
    // The pass works along the row; a column exchanges the axes on the way
    // in and on the way out.
    const auto along = vertical ? area.getY() : area.getX();
    const auto across = vertical ? area.getX() : area.getY();
    const auto length = vertical ? area.getHeight() : area.getWidth();
    const auto depth = vertical ? area.getWidth() : area.getHeight();

    // The free span lies between left and right. For a row of 200 with paddings of 4 it begins as
    // 4 to 196.
    auto left = along + paddingStart;
    auto right = along + length - paddingEnd;
    // These point into the entries, so no entry may be added or inserted while the pass runs, not
    // even from a component's resized callback.
    const Item* lastStart = nullptr;
    const Item* lastEnd = nullptr;

    for (auto& entry : entries)
    {
        auto* component = entry.component.getComponent();
        if (component == nullptr)
            continue;
        const auto& item = entry.item;

        // The previous item's margin has already been taken off the span, so only the excess is
        // added: 6 after one item and 10 before the next give 6 + 4 = 10. The first item at either
        // end has no neighbour there, and its outer margin is ignored.
        const auto gapStart =
            lastStart != nullptr ? std::max (0, item.getMarginBefore() - lastStart->getMarginAfter()) : 0;
        const auto gapEnd = lastEnd != nullptr ? std::max (0, item.getMarginAfter() - lastEnd->getMarginBefore()) : 0;

        // For a stretching item the width acts as its minimum. A hidden item leaves the span and
        // the neighbours untouched, so a smaller one later in the list may still fit.
        if (! item.getVisible() || gapStart + item.getWidth() + gapEnd > right - left)
        {
            component->setVisible (false);
            continue;
        }
        // Set on every pass, so hiding the component directly lasts only until the next layout.
        component->setVisible (true);

        int position, size = item.getWidth();
        if (item.getStretch())
        {
            position = left + gapStart;
            size = right - left - gapStart - gapEnd;
            // The span is now empty, and any later item that needs room is hidden.
            left = right = position + size;
        }
        else if (item.getAlignEnd())
        {
            // In the span 4 to 196, an item 40 wide with margins of 6 lands at 156 and leaves 4 to
            // 150. A stretching item with the same margins then gets 146.
            position = right - gapEnd - size;
            right = position - item.getMarginBefore();
            lastEnd = &item;
        }
        else
        {
            position = left + gapStart;
            left = position + size + item.getMarginAfter();
            lastStart = &item;
        }

        // By default an item is centred across the row: a height of 20 in a depth of 30 starts 5
        // in.
        int crossPosition, crossSize = item.getHeight();
        if (crossSize < 0)
        {
            crossPosition = 0;
            crossSize = depth;
        }
        else if (item.getHasCrossOffset())
            crossPosition = item.getCrossOffset();
        else
            crossPosition = across + (depth - crossSize) / 2;

        if (vertical)
            component->setBounds (crossPosition, position, crossSize, size);
        else
            component->setBounds (position, crossPosition, size, crossSize);
    }
}
