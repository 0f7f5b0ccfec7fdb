#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

// Puts shadow pictures under components: descriptions registered by id,
// and a shadow component added behind a target, in the target's parent,
// which then owns it. The maker keeps only the descriptions.
//
// Message thread only.
class ShadowMaker
{
public:
    // Replaces an earlier description of the same id. The offset is from
    // the target's position in its parent.
    void registerShadow (int shadowId, const juce::String& imageName, int x, int y, int width, int height,
                         float opacity);

    // Adds nothing for an id never registered, or a target with no parent.
    void addShadowTo (juce::Component* target, int shadowId) const;

private:
    struct Shadow
    {
        juce::String imageName;
        int x, y, width, height;
        float opacity;
    };

    std::map<int, Shadow> shadows;
};
