#pragma once

#include "framework/ui/trees/WexTreeView.h"

#include <memory>

class PresetMover;
class PresetTreeViewItem;

// The folder tree of the preset manager. Presets dragged from the
// manager's own views may be dropped on the user folders: the node under
// the pointer is highlighted while it would take them, and the tree keeps
// the mover of a drop while its alerts wait.
class PresetTreeView : public WexTreeView
{
public:
    PresetTreeView();
    ~PresetTreeView() override;

    // Runs the transfers of a drop; ignored while another one still waits
    // for an answer.
    void startMove (std::unique_ptr<PresetMover> mover);
    bool isMoving() const noexcept { return mover != nullptr; }
    // The answer to the open alert of the running mover.
    void moverAlertClosed (int result, bool replaceQuestion);

    // The component over the node under a drag; null when there is none.
    juce::Component* getHighlight() const noexcept;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    class Highlight;

    // The node at the pointer's height when it would take the drag.
    PresetTreeViewItem* findTarget (const SourceDetails& details) const;

    std::unique_ptr<Highlight> highlight;
    std::unique_ptr<PresetMover> mover;
};
