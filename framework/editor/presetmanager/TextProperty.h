#pragma once

#include "framework/ui/properties/PropertyEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One text field of the preset manager's properties panel. Return and
// Escape in it act as the manager's OK and Cancel, through command messages
// 0 and 1, so the manager never runs inside the editor's own key handler.
class TextProperty : public PropertyEditor, public juce::TextEditor::Listener
{
public:
    TextProperty (const juce::String& name, int preferredWidth, int preferredHeight, juce::Component& manager);
    ~TextProperty() override;

    juce::TextEditor& getTextEditor() const;
    juce::String getText() const { return getTextEditor().getText(); }
    void setText (const juce::String& text) { getTextEditor().setText (text, false); }

    // Read-only, transparent and out of the focus order.
    void makeDisplay();

    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

protected:
    void boundsChanged() override;

private:
    juce::Component& manager;
};
