#pragma once

#include "framework/ui/controls/FilmstripFrames.h"
#include "framework/ui/controls/RotaryBase.h"

#include <memory>
#include <vector>

// The knob's look: a filmstrip of 256 frames picked by the knob's size on
// the display, an optional overlay filmstrip, a caption and the value text.
//
// Message thread only.
class WexRotary : public RotaryBase
{
public:
    static constexpr int numFrames = 256;

    void setKnobBounds (juce::Rectangle<int> bounds);
    // From the smallest to the largest.
    void setFilmstrips (const std::vector<juce::Image>& strips);
    void setOverlayFilmstrip (const juce::Image& strip, int frameWidth, int frameHeight);
    void setLabel (const juce::String& text);
    void setLabelBounds (juce::Rectangle<int> bounds);
    void setLabelColour (juce::Colour colour);
    void setLabelFont (const juce::Font& font);
    void setValueTextBounds (juce::Rectangle<int> bounds) { setValueTextArea (bounds); }
    void setValueColour (juce::Colour colour) { setValueTextColour (colour); }
    void setValueFont (const juce::Font& font) { setValueTextFont (font); }

    juce::Rectangle<int> getKnobBounds() const noexcept { return knobArea; }
    const juce::String& getLabel() const noexcept { return caption; }
    juce::Rectangle<int> getLabelBounds() const noexcept { return captionArea; }
    const juce::Font& getLabelFont() const noexcept { return captionFont; }
    juce::Font getValueFont() const { return getValueTextFont(); }

    // The frame size of the filmstrip that the knob draws at its present
    // scale on the display; 0 without filmstrips.
    int getChosenFilmstripSize() const;

    void paint (juce::Graphics& g) override;

private:
    FilmstripFrames* chooseFilmstrip() const;

    juce::Rectangle<int> knobArea;
    std::vector<std::shared_ptr<FilmstripFrames>> filmstrips;
    juce::Image overlay;
    int overlayFrameWidth = 0;
    int overlayFrameHeight = 0;
    juce::String caption;
    juce::Rectangle<int> captionArea;
    juce::Colour captionColour;
    juce::Font captionFont;
};
