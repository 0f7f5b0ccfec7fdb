/*
 * Stores a row's rectangles and settings, and calls boundsChanged only when a rectangle differs
 * from the last one.
 */
#include "framework/ui/properties/PropertyEditor.h"

PropertyEditor::PropertyEditor (const juce::String& name, int flags_, juce::Component* editor_, int preferredWidth_,
                                int preferredHeight_, bool labelSpansRow_)
    : PropertyObject (name),
      flags (flags_),
      preferredWidth (preferredWidth_),
      preferredHeight (preferredHeight_),
      editor (editor_),
      labelSpansRow (labelSpansRow_)
{
}

void PropertyEditor::setEditorBounds (juce::Rectangle<int> bounds)
{
    if (bounds == editorBounds)
        return;
    // Stored before the hook runs, so boundsChanged can read it through getEditorBounds.
    editorBounds = bounds;
    boundsChanged();
}

void PropertyEditor::setLabelBounds (juce::Rectangle<int> bounds)
{
    if (bounds == labelBounds)
        return;
    labelBounds = bounds;
    boundsChanged();
}

PropertyEditor& PropertyEditor::setExtraSpaceBelow (int space)
{
    // Neither boundsChanged nor a broadcast follows, so this alone does not move anything.
    extraSpaceBelow = space;
    return *this;
}

juce::Component* PropertyEditor::getComponent (int) const
{
    // The index is ignored, as the base row has a single component.
    return editor.get();
}
