/*
 * Paints the background and focus outline of text editors and supplies their caret. An editor with
 * the has-no-highlight property gets a square background and no outline; otherwise both have
 * corners of 2 px.
 */
#include "framework/ui/lookandfeel/TheCaretComponent.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

namespace
{
bool hasNoHighlight (juce::TextEditor& editor)
{
    // The property's presence is what counts; setting it to false still turns the highlight off.
    return editor.getProperties().contains ("has-no-highlight");
}
}

void WexLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    const auto colour = editor.findColour (juce::TextEditor::backgroundColourId);
    if (colour.isTransparent())
        return;
    g.setColour (colour);
    if (hasNoHighlight (editor))
        g.fillRect (0, 0, width, height);
    else
        g.fillRoundedRectangle (0.0f, 0.0f, float (width), float (height), 2.0f);
}

void WexLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Only an editor that takes typing shows where the keys go; a disabled
    // editor counts as read-only.
    if (hasNoHighlight (editor) || ! editor.hasKeyboardFocus (true) || editor.isReadOnly())
        return;
    g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
    // Half a pixel in from the bounds, so that nearly all of the 1.2 px stroke stays inside them.
    g.drawRoundedRectangle (0.5f, 0.5f, float (width) - 1.0f, float (height) - 1.0f, 2.0f, 1.2f);
}

juce::CaretComponent* WexLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The text editor that asks for the caret takes ownership of it.
    return new TheCaretComponent (keyFocusOwner);
}
