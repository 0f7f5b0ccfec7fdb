/*
 * Guides preset drags over the folder tree and keeps the mover that carries out a drop. During a
 * drag the view scrolls near its edges and the node that would accept the drop is framed; on
 * release that node handles the drop. The tree holds one mover at a time, across its alerts, and
 * deletes it once its queue is done.
 */
#include "framework/editor/presetmanager/PresetTreeView.h"

#include "framework/editor/presetmanager/PresetMover.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"

class PresetTreeView::Highlight : public juce::Component
{
public:
    Highlight()
    {
        setAlwaysOnTop (true);
        // Mouse events pass through to the tree beneath.
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        const juce::Colour colour (0x4080e080);
        g.fillAll (colour);
        g.setColour (colour.darker (0.5f).withAlpha (1.0f));
        g.drawRect (getLocalBounds(), 1);
    }
};

PresetTreeView::PresetTreeView() = default;

PresetTreeView::~PresetTreeView() = default;

// While an earlier mover still waits for an answer, the new one is destroyed without transferring
// anything.
void PresetTreeView::startMove (std::unique_ptr<PresetMover> newMover)
{
    if (mover != nullptr)
        return;
    // Stored before it runs, so an alert opened by runQueue() finds it when answered.
    mover = std::move (newMover);
    if (mover->runQueue())
        mover.reset();
}

void PresetTreeView::moverAlertClosed (int result, bool replaceQuestion)
{
    if (mover != nullptr && mover->alertClosed (result, replaceQuestion))
        mover.reset();
}

juce::Component* PresetTreeView::getHighlight() const noexcept
{
    return highlight.get();
}

// Null where no node lies at that height or the node refuses this drag.
PresetTreeViewItem* PresetTreeView::findTarget (const SourceDetails& details) const
{
    auto* item = dynamic_cast<PresetTreeViewItem*> (getItemAt (details.localPosition.y));
    return item != nullptr && item->isInterestedInDragSource (details) ? item : nullptr;
}

// Drags of anything but the manager's own presets go on to the components
// behind the tree.
bool PresetTreeView::isInterestedInDragSource (const SourceDetails& details)
{
    auto* root = dynamic_cast<PresetTreeViewItem*> (getRootItem());
    return root != nullptr && root->isOwnPresetDrag (details);
}

void PresetTreeView::itemDragEnter (const SourceDetails& details)
{
    itemDragMove (details);
}

void PresetTreeView::itemDragMove (const SourceDetails& details)
{
    if (auto* viewport = getViewport())
    {
        const auto inViewport = viewport->getLocalPoint (this, details.localPosition);
        // Scrolls within 20 pixels of an edge, by at most 10 pixels at a time.
        viewport->autoScroll (inViewport.x, inViewport.y, 20, 10);
    }

    // Looked up after scrolling, which may have brought another node under the pointer.
    auto* item = findTarget (details);
    if (item == nullptr)
    {
        highlight.reset();
        return;
    }
    if (highlight == nullptr)
    {
        highlight = std::make_unique<Highlight>();
        addAndMakeVisible (*highlight);
    }
    // An item's position spans its open children too, so the height is cut to the node's own row.
    highlight->setBounds (item->getItemPosition (true).withHeight (item->getItemHeight()));
}

void PresetTreeView::itemDragExit (const SourceDetails&)
{
    highlight.reset();
}

// The target is looked up again at the drop point; without one the drop does nothing.
void PresetTreeView::itemDropped (const SourceDetails& details)
{
    highlight.reset();
    if (auto* item = findTarget (details))
        item->itemDropped (details, 0);
}
