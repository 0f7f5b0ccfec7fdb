/*
 * Lays out a model's items as a grid, keeps the selection and handles the keyboard. Model
 * broadcasts and resizes both run update(), which trims the selection to the item count and then
 * computes columns, rows and content size. Selection changes repaint the tiles concerned and
 * broadcast through the Selection object, which broadcasterChanged() turns into selectionChanged()
 * for the listeners. An anchor of -1 means that there is none.
 */
#include "framework/ui/tiles/TiledList.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/tiles/TiledListParts.h"

#include <algorithm>
#include <iterator>

// Broadcasts even when the index is already the only one selected, so choosing it again is still
// reported; only the repainting is skipped then.
void TiledList::Selection::selectOnly (int index)
{
    if (! (indices.size() == 1 && *indices.begin() == index && anchor == index))
    {
        for (auto i : indices)
            owner.repaintTile (i);
        indices = { index };
        owner.repaintTile (index);
        anchor = index;
    }
    broadcast();
}

TiledList::TiledList (Model& model_, keyboard::Shortcuts& shortcuts_)
    : model (model_),
      shortcuts (shortcuts_),
      content (std::make_unique<Content> (*this)),
      viewport (std::make_unique<CustomViewport>()),
      selection (std::make_unique<Selection> (*this))
{
    // The viewport does not own the content, so the list frees it itself.
    viewport->setViewedComponent (content.get(), false);
    addAndMakeVisible (*viewport);
    update();
    model.addListener (this);
    selection->addListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

TiledList::~TiledList()
{
    // Unsubscribing comes first: the callbacks use the selection and the viewport, which are freed
    // below.
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    selection->removeListener (this);
    model.removeListener (this);
    selection.reset();
    viewport.reset();
    content.reset();
}

juce::Viewport& TiledList::getViewport() noexcept
{
    return *viewport;
}

void TiledList::setBackgroundColour (juce::Colour colour)
{
    if (colour == background)
        return;
    background = colour;
    repaint();
}

int TiledList::getNumSelected() const noexcept
{
    return static_cast<int> (selection->indices.size());
}

// Counts in ascending index order, not in the order of selecting: with 2, 5 and 9 selected, n = 1
// gives 5. n must be from 0 to getNumSelected() - 1, as the iterator is not checked.
int TiledList::getSelected (int n) const
{
    return *std::next (selection->indices.begin(), n);
}

int TiledList::getAnchor() const noexcept
{
    return selection->anchor;
}

bool TiledList::isSelected (int index) const
{
    return selection->indices.count (index) != 0;
}

// The anchor moves to the index even if it was selected already, and that alone is enough for a
// broadcast.
void TiledList::addToSelection (int index, bool notify)
{
    const auto inserted = selection->indices.insert (index).second;
    if (inserted)
        repaintTile (index);
    const auto anchorMoved = selection->anchor != index;
    selection->anchor = index;
    if (notify && (inserted || anchorMoved))
        selection->broadcast();
}

void TiledList::removeFromSelection (int index, bool notify)
{
    auto changed = selection->indices.erase (index) != 0;
    repaintTile (index);
    // Removing the anchor's tile leaves the list without an anchor; the next arrow key then starts
    // from one end.
    if (selection->anchor == index)
    {
        selection->anchor = -1;
        changed = true;
    }
    if (notify && changed)
        selection->broadcast();
}

void TiledList::clearSelection (bool notify)
{
    if (selection->indices.empty())
        return;
    for (auto i : selection->indices)
        repaintTile (i);
    selection->indices.clear();
    selection->anchor = -1;
    if (notify)
        selection->broadcast();
}

void TiledList::selectOnly (int index)
{
    selection->selectOnly (index);
}

// All tiles in the rectangle that has a and b at opposite corners; a negative index counts as
// absent. With 4 columns, 1 and 6 span columns 1 to 2 and rows 0 to 1, giving 1, 2, 5 and 6.
TiledList::Indices TiledList::getRectangleIndices (int a, int b) const
{
    if (a < 0)
        return b < 0 ? Indices {} : Indices { b };
    if (b < 0)
        return { a };

    const auto n = model.getNumItems();
    Indices result;
    for (auto row = std::min (getRow (a), getRow (b)); row <= std::max (getRow (a), getRow (b)); ++row)
        for (auto column = std::min (getColumn (a), getColumn (b)); column <= std::max (getColumn (a), getColumn (b));
             ++column)
            if (const auto index = getIndex (column, row); index < n)
                result.insert (index);
    return result;
}

void TiledList::addRectangleToSelection (int from, int to, int newAnchor)
{
    addToSelection (getRectangleIndices (from, to), newAnchor);
}

void TiledList::addToSelection (const Indices& range, int newAnchor)
{
    if (range == selection->indices)
    {
        if (selection->anchor != newAnchor)
        {
            selection->anchor = newAnchor;
            selection->broadcast();
        }
        return;
    }

    // Only ever adds, so a smaller rectangle does not shrink the selection. A range that is wholly
    // selected but smaller than the selection still moves the anchor and broadcasts.
    for (auto i : range)
        if (selection->indices.insert (i).second)
            repaintTile (i);
    selection->anchor = newAnchor;
    selection->broadcast();
}

// Ctrl toggles one tile and Shift adds the rectangle from the anchor. Without an anchor, Shift
// acts as a plain click. The release of a right click that reaches the last case changes nothing,
// which keeps a multiple selection.
void TiledList::selectWithModifiers (int index, juce::ModifierKeys mods, bool isRelease)
{
    if (multipleSelection && mods.isCtrlDown())
    {
        if (isSelected (index))
            removeFromSelection (index, true);
        else
            addToSelection (index, true);
    }
    else if (multipleSelection && mods.isShiftDown() && selection->anchor >= 0)
        addRectangleToSelection (selection->anchor, index, index);
    else if (! (isRelease && mods.isRightButtonDown()))
        selection->selectOnly (index);
}

void TiledList::startDrag (const juce::var& description, const Indices& indices)
{
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        // Passing a zero offset, rather than null, puts the image's top left corner at the mouse
        // instead of centring the image on it.
        const juce::Point<int> offset;
        container->startDragging (description, this, juce::ScaledImage (model.createDragImage (indices)), false,
                                  &offset);
    }
}

// Scrolls by the least amount. With tiles 30 high and a view of 100 at position 0, a tile in row 4
// ends at 150, so the view moves to 50.
void TiledList::scrollToEnsureVisible (int index)
{
    const auto top = getRow (index) * tileHeight;
    const auto bottom = top + tileHeight;
    const auto viewTop = viewport->getViewPositionY();

    if (top < viewTop)
        viewport->setViewPosition (0, top);
    else if (bottom > viewTop + viewport->getViewHeight())
        viewport->setViewPosition (0, bottom - viewport->getViewHeight());
}

void TiledList::repaintTile (int index)
{
    content->repaint (getTileBounds (index));
}

juce::Rectangle<int> TiledList::getTileBounds (int index) const
{
    // Until the first layout there are no columns, and getColumn() would divide by zero.
    if (columns == 0)
        return {};
    return { getColumn (index) * columnWidth, getRow (index) * tileHeight, columnWidth, tileHeight };
}

int TiledList::getTileIndexAt (int x, int y) const
{
    const auto n = model.getNumItems();
    // Also protects the divisions below: with a column width or tile height of 0, every point is
    // rejected here.
    if (x < 0 || y < 0 || x >= columns * columnWidth || y >= rows * tileHeight)
        return n;
    // With 3 columns of 100 px, tiles 30 high and 7 items, (250, 40) gives 2 + 3 * 1 = 5, while
    // (150, 70) gives 7, which is no tile.
    const auto index = x / columnWidth + columns * (y / tileHeight);
    return index < n ? index : n;
}

void TiledList::paint (juce::Graphics& g)
{
    if (! background.isTransparent())
        g.fillAll (background);
}

void TiledList::resized()
{
    viewport->setBounds (getLocalBounds());
    update();
}

void TiledList::broadcasterChanged (Broadcaster& source)
{
    if (&source == selection.get())
        notify ([this] (Listener& l) { l.selectionChanged (*this); });
    else
        update();
}

void TiledList::globalFocusChanged (juce::Component*)
{
    // This is called for focus changes anywhere in the application; only the list or its children
    // gaining or losing the focus matters here.
    const auto nowFocused = hasKeyboardFocus (true);
    if (nowFocused == focused)
        return;
    focused = nowFocused;
    for (auto i : selection->indices)
        repaintTile (i);
}

void TiledList::update()
{
    repaint();

    const auto n = model.getNumItems();
    auto& indices = selection->indices;
    // The set is ordered, so everything from here on is beyond the last item: with 5 items, a
    // selection of 2, 5 and 8 keeps only 2. Indices below the count stay selected, whichever items
    // now hold them.
    const auto firstGone = indices.lower_bound (n);
    const auto erased = firstGone != indices.end();
    indices.erase (firstGone, indices.end());
    if (selection->anchor >= n)
    {
        selection->anchor = -1;
        selection->broadcast();
    }
    else if (erased)
        selection->broadcast();

    const auto width = viewport->getMaximumVisibleWidth();
    updateLayout();
    // Resizing the content can show or hide the vertical scroll bar, which changes the visible
    // width; the columns are then computed once more.
    if (viewport->getMaximumVisibleWidth() != width)
        updateLayout();
}

void TiledList::updateLayout()
{
    const auto width = viewport->getMaximumVisibleWidth();
    // At least one column, however narrow the view. A width of 320 with tiles of 100 gives 3
    // columns of 106, and the 2 px left over belong to no tile.
    columns = std::max (1, width / std::max (1, tileWidth));
    columnWidth = width / columns;
    rows = (model.getNumItems() + columns - 1) / columns;
    // Never smaller than the view, so the content also covers the space below the last row.
    content->setSize (std::max (columns * columnWidth, width), std::max (rows * tileHeight, viewport->getHeight()));
}

bool TiledList::keyPressed (const juce::KeyPress& key)
{
    if (moveWithKey (key))
        return true;

    if (key.getKeyCode() == juce::KeyPress::returnKey)
        notify ([&] (Listener& l) { l.returnKeyPressed (*this, key); });
    else if (shortcuts.matches ("edit--delete", key))
        notify ([&] (Listener& l) { l.deleteKeyPressed (*this, key); });
    else if (shortcuts.matches ("edit--select-all", key))
    {
        const auto n = model.getNumItems();
        Indices all;
        for (int i = 0; i < n; ++i)
            all.insert (all.end(), i);
        // The last item becomes the anchor, so arrow keys continue from the end.
        addToSelection (all, n - 1);
    }
    else
        return false;

    return true;
}

// Finds the target from the anchor, selects it and scrolls to it. Without an anchor, left, up and
// page up start at the last item, and right, down and page down at the first. False means that the
// key is not a movement key or that there are no items.
bool TiledList::moveWithKey (const juce::KeyPress& key)
{
    const auto n = model.getNumItems();
    const auto code = key.getKeyCode();
    const auto anchor = selection->anchor;
    const auto hasAnchor = anchor >= 0;
    const auto clamp = [n] (int index) { return juce::jlimit (0, n - 1, index); };
    const auto byRows = [&] (int rowCount, bool forward)
    {
        if (! hasAnchor)
            return forward ? 0 : n - 1;
        // Stops at the ends of the list, not of the column: with 4 columns and 8 items, down from
        // 5 asks for 9 and gets 7.
        return clamp (anchor + (forward ? 1 : -1) * rowCount * columns);
    };
    const auto page = viewport->getViewHeight() / std::max (1, tileHeight);

    // Must come before any target is computed, as clamp needs 0 <= n - 1.
    if (n <= 0)
        return false;

    int target = 0;
    if (code == juce::KeyPress::leftKey)
        target = hasAnchor ? clamp (anchor - 1) : n - 1;
    else if (code == juce::KeyPress::rightKey)
        target = hasAnchor ? clamp (anchor + 1) : 0;
    else if (code == juce::KeyPress::upKey)
        target = byRows (1, false);
    else if (code == juce::KeyPress::downKey)
        target = byRows (1, true);
    else if (code == juce::KeyPress::pageUpKey)
        target = byRows (page, false);
    else if (code == juce::KeyPress::pageDownKey)
        target = byRows (page, true);
    else if (code == juce::KeyPress::homeKey)
        target = 0;
    else if (code == juce::KeyPress::endKey)
        target = n - 1;
    else
        return false;

    // The target becomes the new anchor, so repeated Shift moves each add the rectangle between
    // two successive positions. With no anchor, the rectangle is just the target.
    if (multipleSelection && key.getModifiers().isShiftDown())
        addRectangleToSelection (anchor, target, target);
    else
        selection->selectOnly (target);
    scrollToEnsureVisible (target);
    return true;
}
