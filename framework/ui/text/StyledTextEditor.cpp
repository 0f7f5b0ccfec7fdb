/*
 * Gives a JUCE text editor the framework's font, indents and transparency at construction, and
 * repaints it when its colours change.
 */
#include "framework/ui/text/StyledTextEditor.h"

#include "framework/ui/resources/FontHolder.h"

namespace ukit
{
StyledTextEditor::StyledTextEditor()
    : juce::TextEditor ({}, 0)
{
    setIndents (5, 2);
    setOpaque (false);
    setFont (FontHolder::getInstance()->getRegularFont());
}

void StyledTextEditor::colourChanged()
{
    repaint();
}

std::unique_ptr<StyledTextEditor> createStyledTextEditor()
{
    return std::make_unique<StyledTextEditor>();
}
}
