#pragma once

#include "framework/ui/panels/ImagePanel.h"

#include <vector>

// An image panel that holds one picture at several resolutions and paints,
// stretched to its bounds, the smallest one that covers the pixels it takes
// on the screen: its zoom transforms, its window's and the display's scale
// included. The pictures are held by value: they are reference-counted.
//
// Message thread only.
class ScaledImagePanel : public ImagePanel
{
public:
    static std::unique_ptr<Widget> create();

    // In increasing resolution.
    void setImages (const std::vector<juce::Image>& pictures);

    // The picture a paint would draw now; the panel's own image when the
    // list is empty.
    const juce::Image& getImageToPaint();

    void paint (juce::Graphics& g) override;

private:
    std::vector<juce::Image> images;
};
