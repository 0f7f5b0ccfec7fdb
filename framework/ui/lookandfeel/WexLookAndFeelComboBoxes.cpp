/*
 * Draws combo boxes and makes the label that holds their text. The label's right edge decides
 * where the arrows go, because JUCE passes the space beyond it to drawComboBox as the button area.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "framework/ui/text/StyledTextEditor.h"

namespace
{
// The text part of every combo box: its editor is square and has no focus
// outline, as the box draws its own.
class ComboLabel : public juce::Label
{
public:
    ComboLabel() { setFont (theme::regularFont()); }

protected:
    juce::TextEditor* createEditorComponent() override
    {
        // The property is set before the editor is handed over, so it holds from the first paint.
        // The label owns the released editor.
        auto editor = ukit::createStyledTextEditor();
        editor->getProperties().set ("has-no-highlight", true);
        return editor.release();
    }

    void focusGained (FocusChangeType cause) override
    {
        // The label is not opaque, so repainting it also redraws the part of the box's focus
        // outline beneath it.
        juce::Label::focusGained (cause);
        repaint();
    }

    void focusLost (FocusChangeType cause) override
    {
        repaint();
        juce::Label::focusLost (cause);
    }
};
}

void WexLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                   int buttonW, int buttonH, juce::ComboBox& box)
{
    // The scheme holds this same grey under ComboBox::backgroundColourId, so change the two
    // together.
    g.setColour (juce::Colour (0xff4a4a4a));
    g.fillRoundedRectangle (box.getLocalBounds().toFloat(), 2.0f);

    if (box.hasKeyboardFocus (true))
    {
        g.setColour (theme::getColour (4));
        g.drawRoundedRectangle (0.5f, 0.5f, float (width) - 1.0f, float (height) - 1.0f, 2.0f, 1.2f);
    }

    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.5f));
    // The clamps keep a button area narrower or lower than 8 pixels from giving a negative size.
    g.fillPath (theme::createUpDownArrows (
        { buttonX + 4, buttonY + 4, juce::jmax (0, buttonW - 8), juce::jmax (0, buttonH - 8) }));
}

juce::Font WexLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return theme::regularFont();
}

juce::Label* WexLookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    return new ComboLabel();
}

void WexLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves a square at the right for the arrows: a box of 120 by 22 gets a label 98 wide.
    label.setBounds (0, 0, box.getWidth() - box.getHeight(), box.getHeight());
    label.setFont (getComboBoxFont (box));
}
