#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ukit
{
// A text editor in the framework's look: the Regular framework font,
// indents 5 and 2, not opaque. The look and feel reads its colours at paint
// time, so a colour change repaints it.
class StyledTextEditor : public juce::TextEditor
{
public:
    StyledTextEditor();

    void colourChanged() override;
};

std::unique_ptr<StyledTextEditor> createStyledTextEditor();
}
