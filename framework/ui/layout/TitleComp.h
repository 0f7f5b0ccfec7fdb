#pragma once

#include "framework/ui/layout/RowLayout.h"

// A title bar: a title and an optional subtitle at the left, taking what
// the further controls of its row layout leave them.
class TitleComp : public juce::Component
{
public:
    // The title and subtitle, cut at the label's right edge.
    class Label : public juce::Component
    {
    public:
        Label();

        void setTitle (const juce::String& text);
        void setSubtitle (const juce::String& text);
        void setTextColour (juce::Colour colour);

        void paint (juce::Graphics& g) override;

    private:
        juce::String title;
        juce::String subtitle;
        juce::Colour textColour;
    };

    TitleComp();

    void setTitle (const juce::String& text) { label.setTitle (text); }
    void setSubtitle (const juce::String& text) { label.setSubtitle (text); }
    void setBackgroundColour (juce::Colour colour);
    void setTextColour (juce::Colour colour) { label.setTextColour (colour); }

    // Index 0 is the label's own place: controls meant for the right end
    // come with RowLayout::Item::setAlignEnd.
    void addItem (juce::Component* component, const RowLayout::Item& item, int index);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    RowLayout layout;
    Label label;
    juce::Colour background { 0xff222530 };
};
