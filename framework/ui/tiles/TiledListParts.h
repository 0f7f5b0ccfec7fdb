#pragma once

#include "framework/ui/tiles/TiledList.h"
#include "framework/ui/widgets/MouseSourceTracker.h"

// The selected tiles, ascending, and the anchor (-1 for none).
class TiledList::Selection : public Broadcaster
{
public:
    explicit Selection (TiledList& owner_)
        : owner (owner_)
    {
    }

    // Always broadcasts, also when nothing changed.
    void selectOnly (int index);

    TiledList& owner;
    Indices indices;
    int anchor = -1;
};

// The scrolled canvas: paints the tiles and takes the mouse.
class TiledList::Content : public juce::Component
{
public:
    explicit Content (TiledList& owner_)
        : owner (owner_)
    {
    }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

    bool hasDragStarted() const noexcept { return dragStarted; }

private:
    MouseSourceTracker tracker;
    TiledList& owner;
    bool dragStarted = false;
    bool pressedOnSelected = false;
};

// Scrolls vertically only, and leaves plain navigation keys to the list.
class TiledList::CustomViewport : public juce::Viewport
{
public:
    CustomViewport() { setScrollBarsShown (true, false, true, false); }

    bool keyPressed (const juce::KeyPress& key) override;
};
