#pragma once

#include "framework/ui/properties/PropertiesDisplayGroup.h"

#include <memory>

// The header of a group in the properties form: an arrow and the group's
// name. A click on the arrow, a double click anywhere, Return and the left
// and right cursor keys close or open the group; with Alt held they act on
// every group of the form.
class HeaderComp : public juce::Component
{
public:
    HeaderComp (PropertiesDisplay::Group& group, PropertiesDisplay& display);

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

private:
    void toggle (bool everyGroup);
    void setOpen (bool open, bool everyGroup);

    PropertiesDisplay::Group& group;
    PropertiesDisplay& display;
    juce::Font font;
    std::unique_ptr<juce::Drawable> showArrow, hideArrow;
};
