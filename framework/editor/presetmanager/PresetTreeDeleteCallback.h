#pragma once

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"

// Yes to a tree node's delete question: runs the node's deletion, if the
// node is still there.
class PresetTreeDeleteCallback : public PopupAlertDialogCallback
{
public:
    using Deletion = void (PresetTreeViewItem::*)();

    PresetTreeDeleteCallback (PresetTreeViewItem& node, Deletion deletion);

    void alertClosed (int result) override;

private:
    juce::WeakReference<PresetTreeViewItem> node;
    const Deletion deletion;
};
