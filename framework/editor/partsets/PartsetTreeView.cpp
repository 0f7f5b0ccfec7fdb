/*
 * Takes the keys that act on the whole browser before WexTreeView sees them, reports them as
 * handled, and leaves all others to the base class.
 */
#include "framework/editor/partsets/PartsetTreeView.h"

#include "framework/editor/partsets/PartsetBrowserComponent.h"

PartsetTreeView::PartsetTreeView (PartsetBrowserComponent& owner)
    : browser (owner)
{
}

bool PartsetTreeView::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        browser.close (true);
        return true;
    }
    if (key == juce::KeyPress::deleteKey || key == juce::KeyPress::backspaceKey)
    {
        browser.askToRemoveSelected();
        return true;
    }
    return WexTreeView::keyPressed (key);
}
