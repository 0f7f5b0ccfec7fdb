#pragma once

#include "framework/ui/controls/ToggleButtonBase.h"

// A switch drawn from pictures, each stretched into the content area. It
// looks nothing up by itself: until setImages gives it pictures it draws
// nothing.
//
// Message thread only.
class WexButton : public ToggleButtonBase
{
public:
    // The over picture may be null: the off picture then shows under the pointer.
    void setImages (const juce::Image& off, const juce::Image& on, const juce::Image& depressed,
                    const juce::Image& over = {});

    void paint (juce::Graphics& g) override;

private:
    juce::Image offImage;
    juce::Image onImage;
    juce::Image depressedImage;
    juce::Image overImage;
};
