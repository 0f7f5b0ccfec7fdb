/*
 * Lets the user nodes take presets dragged from the manager's own views. A drop is tested by the
 * same rule as the hover, then handed to the tree as a mover, which the tree keeps until the
 * transfers are done.
 */
#include "framework/editor/presetmanager/PresetDrag.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetMover.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"

bool PresetTreeViewItem::isOwnPresetDrag (const juce::DragAndDropTarget::SourceDetails& details) const
{
    return manager.isOwnPresetDrag (details) && PresetDrag::parse (details.description.toString()).has_value();
}

bool PresetTreeViewItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    if (kind != kUserRoot && kind != kUserFolder)
        return false;
    const auto* tree = dynamic_cast<PresetTreeView*> (getOwnerView());
    const auto drag =
        manager.isOwnPresetDrag (details) ? PresetDrag::parse (details.description.toString()) : std::nullopt;
    // Refused while an earlier drop is still running, and when the drag's origin equals this
    // node's address, as the presets are already listed from there.
    return tree != nullptr && ! tree->isMoving() && drag.has_value() && drag->origin != url;
}

void PresetTreeViewItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int)
{
    auto* tree = dynamic_cast<PresetTreeView*> (getOwnerView());
    if (tree == nullptr || ! isInterestedInDragSource (details))
        return;
    // The test above has parsed the same text with success, so the result holds a value.
    auto drag = PresetDrag::parse (details.description.toString());
    // Read at the moment of the drop: what counts is whether Shift is down then, not when the drag
    // began.
    const auto forceCopy = juce::ModifierKeys::currentModifiers.isShiftDown();
    tree->startMove (std::make_unique<PresetMover> (*tree, manager, std::move (*drag), url, forceCopy));
}
