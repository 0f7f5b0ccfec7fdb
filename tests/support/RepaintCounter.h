#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Counts the repaints of a whole component, without a window: JUCE tells a
// component's cached image of every repaint while the component is
// visible. Repaints of a part, such as those its children pass up, are not
// counted. The counter takes the place of any cached image the component
// had, and the component owns it.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& attachTo (juce::Component& component)
    {
        auto* counter = new RepaintCounter (component);
        component.setCachedComponentImage (counter);
        counter->count = 0; // the exchange itself repaints
        return *counter;
    }

    int count = 0;

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        ++count;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override { return false; }
    void releaseResources() override {}

private:
    explicit RepaintCounter (juce::Component& component)
        : owner (component)
    {
    }

    juce::Component& owner;
};
