/*
 * Wraps a text editor as a property field, passes its Return and Escape keys to the manager and
 * places it inside the property's area. The field listens to its own editor from construction to
 * destruction.
 */
#include "framework/editor/presetmanager/TextProperty.h"

#include "framework/ui/text/StyledTextEditor.h"

// The editor is created here and released to the base class as a raw pointer; this class reaches
// it only through getEditor().
TextProperty::TextProperty (const juce::String& name, int preferredWidth, int preferredHeight,
                            juce::Component& managerToTell)
    : PropertyEditor (name, 9, ukit::createStyledTextEditor().release(), preferredWidth, preferredHeight, false),
      manager (managerToTell)
{
    getTextEditor().addListener (this);
}

TextProperty::~TextProperty()
{
    getTextEditor().removeListener (this);
}

juce::TextEditor& TextProperty::getTextEditor() const
{
    // The cast holds because the constructor gave the base class a text editor.
    return *static_cast<juce::TextEditor*> (getEditor());
}

void TextProperty::makeDisplay()
{
    auto& editor = getTextEditor();
    editor.setIndents (0, 3);
    editor.setReadOnly (true);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setBorder ({});
    editor.setWantsKeyboardFocus (false);
}

void TextProperty::textEditorReturnKeyPressed (juce::TextEditor&)
{
    manager.postCommandMessage (0);
}

void TextProperty::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    manager.postCommandMessage (1);
}

void TextProperty::boundsChanged()
{
    const auto area = getEditorBounds();
    // An area 100 by 22 gives an editor 96 by 20, with one pixel free above and below. The limits
    // keep a very small area from giving negative sizes.
    getTextEditor().setBounds (area.getX(), area.getY() + 1, juce::jmax (0, area.getWidth() - 4),
                               juce::jmax (0, area.getHeight() - 2));
}
