#pragma once

#include "framework/ui/properties/PropertyEditor.h"
#include "framework/ui/text/StyledTextEditor.h"

// A labelled row holding a text editor that it puts where the form says,
// counting how often it was told.
class TextRow : public PropertyEditor
{
public:
    explicit TextRow (const juce::String& name, int width = 100, int height = 20, bool labelSpansRow = false)
        : PropertyEditor (name, labelled, ukit::createStyledTextEditor().release(), width, height, labelSpansRow)
    {
    }

    int boundsChanges = 0;

protected:
    void boundsChanged() override
    {
        ++boundsChanges;
        getEditor()->setBounds (getEditorBounds());
    }
};
