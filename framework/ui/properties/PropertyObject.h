#pragma once

#include <juce_graphics/juce_graphics.h>

// Anything the properties form lays out: a row or a group. The form sets
// its bounds.
class PropertyObject
{
public:
    explicit PropertyObject (const juce::String& name_)
        : name (name_)
    {
    }
    virtual ~PropertyObject() = default;

    juce::String getName() const { return name; }
    void setBounds (juce::Rectangle<int> newBounds) { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const noexcept { return bounds; }

private:
    juce::String name;
    juce::Rectangle<int> bounds;
};
