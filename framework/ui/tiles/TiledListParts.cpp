/*
 * Paints the tiles of a list, turns mouse gestures into selection changes and drags, and routes
 * keys between the viewport and the list. A press on an unselected tile selects at once, while a
 * press on a selected one is only remembered in pressedOnSelected and acted on by mouseUp, unless
 * a drag began in between. The tracker ties press, drag and release to one mouse source, so the
 * two flags describe a single gesture.
 */
#include "framework/ui/tiles/TiledListParts.h"

#include <algorithm>

void TiledList::Content::paint (juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    const auto n = owner.model.getNumItems();
    if (owner.tileHeight <= 0)
        return;

    // Rows above the clip hold no tile to paint.
    const auto first = std::max (0, clip.getY() / owner.tileHeight) * owner.columns;
    // A clip starting at y 120, with tiles 50 high in 4 columns, starts at index 2 * 4 = 8. The
    // loop ends at the first tile below the clip, which relies on tile tops never decreasing as
    // the index grows.
    for (int i = first; i < n; ++i)
    {
        const auto area = owner.getTileBounds (i);
        if (area.getY() >= clip.getBottom())
            break;
        if (! area.isEmpty() && g.clipRegionIntersects (area))
            owner.model.paintTile (g, i, owner.isSelected (i), area);
    }
}

void TiledList::Content::mouseDown (const juce::MouseEvent& event)
{
    if (! tracker.begin (event))
        return;
    dragStarted = false;
    pressedOnSelected = false;

    const auto index = owner.getTileIndexAt (event.x, event.y);
    if (index >= owner.model.getNumItems())
        owner.clearSelection (true);
    else if (owner.isSelected (index))
        pressedOnSelected = true;
    else
    {
        owner.selectWithModifiers (index, event.mods, false);
        owner.notify ([&] (Listener& l) { l.tileClicked (owner, index, event); });
    }
}

void TiledList::Content::mouseUp (const juce::MouseEvent& event)
{
    if (! tracker.end (event) || ! pressedOnSelected || dragStarted)
        return;

    // Uses the press position, so a pointer that drifted slightly still acts on the tile that was
    // pressed.
    const auto index = owner.getTileIndexAt (event.getMouseDownX(), event.getMouseDownY());
    if (index >= owner.model.getNumItems())
        return;
    owner.selectWithModifiers (index, event.mods, true);
    owner.notify ([&] (Listener& l) { l.tileClicked (owner, index, event); });
}

void TiledList::Content::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto index = owner.getTileIndexAt (event.x, event.y);
    if (index >= owner.model.getNumItems())
        return;
    owner.selectWithModifiers (index, event.mods, false);
    owner.notify ([&] (Listener& l) { l.tileDoubleClicked (owner, index, event); });
}

void TiledList::Content::mouseDrag (const juce::MouseEvent& event)
{
    if (! tracker.isSameSource (event) || event.originalComponent != this || dragStarted)
        return;
    if (event.getDistanceFromDragStart() <= 4 || owner.selection->indices.empty() || ! event.mods.isLeftButtonDown())
        return;

    // A copy, so selection changes made while the model or the drag runs cannot alter this list.
    const auto indices = owner.selection->indices;
    const auto description = owner.model.getDragSourceDescription (indices);
    // dragStarted stays false here, so later drag events ask the model again and mouseUp still
    // treats the gesture as a click.
    if (description.isVoid() || (description.isString() && description.toString().isEmpty()))
        return;

    owner.startDrag (description, indices);
    dragStarted = true;
}

bool TiledList::CustomViewport::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    const auto navigation = code == juce::KeyPress::homeKey || code == juce::KeyPress::endKey
                            || code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey
                            || code == juce::KeyPress::upKey || code == juce::KeyPress::downKey
                            || code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey;
    if (navigation && ! key.getModifiers().isAnyModifierKeyDown() && ! key.getModifiers().isAnyMouseButtonDown())
        return false;
    return juce::Viewport::keyPressed (key);
}
