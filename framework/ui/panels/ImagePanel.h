#pragma once

#include "framework/ui/widgets/Widget.h"

#include <memory>

// A widget that paints one picture at its top-left corner and lets clicks
// through to its children. It paints a private copy of the picture it was
// given, which a caller may draw into and later restore.
//
// Message thread only.
class ImagePanel : public Widget
{
public:
    ImagePanel();

    static std::unique_ptr<Widget> create();

    void setImage (const juce::Image& image);
    // The painted copy, for drawing into; the caller repaints.
    juce::Image& getImage() noexcept { return shown; }
    // Paints a fresh copy of the picture given last; does not repaint.
    void restoreImage();
    // A picture of the panel's size in the colour (left clear when the
    // colour is transparent); does not repaint.
    void fillWithColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    juce::Image source;
    juce::Image shown;
};
