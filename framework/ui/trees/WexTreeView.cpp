/*
 * Compares, on every focus change of the desktop, whether the tree or a child holds the focus with
 * the last known answer, and repaints only when the two differ.
 */
#include "framework/ui/trees/WexTreeView.h"

WexTreeView::WexTreeView()
    : juce::TreeView (juce::String())
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

WexTreeView::~WexTreeView()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void WexTreeView::globalFocusChanged (juce::Component*)
{
    const auto focused = hasKeyboardFocus (true);
    if (focused == hasFocus)
        return;
    hasFocus = focused;
    repaint();
}

void WexTreeView::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::TreeView::backgroundColourId, false));
}
