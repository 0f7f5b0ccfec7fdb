/*
 * Paints the preset name in a pill and turns clicks, wheel moves and the Return key into command
 * ids, which all leave through send. The mouse and focus callbacks only record state and ask for a
 * repaint; paint reads that state to choose the text colour and the underline. The name is set
 * from outside: sending a command does not change it here.
 */
#include "framework/ui/header/ProgramNameComponent.h"

#include "framework/core/commands/UICommandHandler.h"
#include "framework/ui/keyboard/KeyPredicates.h"
#include "framework/ui/theme/Theme.h"

namespace
{
constexpr int previousPreset = 1001;
constexpr int nextPreset = 1002;
constexpr int browsePresets = 1019;
}

ProgramNameComponent::ProgramNameComponent (UICommandHandler* handler)
    : commandHandler (handler),
      font (theme::regularFont (2))
{
    setWantsKeyboardFocus (true);
}

void ProgramNameComponent::setProgramName (const juce::String& name)
{
    if (name == programName)
        return;
    programName = name;
    repaint();
}

void ProgramNameComponent::send (int commandId)
{
    if (commandHandler != nullptr)
        commandHandler->handleUICommand (commandId, 0);
}

void ProgramNameComponent::paint (juce::Graphics& g)
{
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    g.setColour (juce::Colour (0xff30323d));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, height / 2.0f);

    // Between the rounded ends: a name cut at the pill's edges ran over its
    // curves.
    g.setColour (theme::getColour (over ? 6 : 5));
    g.setFont (font);
    // Half the height is kept free at each end: a pill of 200 by 30 leaves 170 for the name, which
    // ends in an ellipsis when it is longer.
    g.drawText (programName, getLocalBounds().reduced (getHeight() / 2, 0), juce::Justification::centred, true);

    // The flag keeps its value after the focus has gone, so the current focus has to be tested as
    // well.
    if (focusedByTab && isEnabled() && hasKeyboardFocus (true))
    {
        const auto textWidth = font.getStringWidthFloat (programName);
        g.setColour (theme::getColour (3));
        // Centred like the name: a text 80 wide in a pill of 200 is underlined from x = 60.
        g.fillRect ((width - textWidth) / 2.0f, height - 4.0f, textWidth, 1.0f);
    }
}

void ProgramNameComponent::mouseEnter (const juce::MouseEvent&)
{
    over = true;
    repaint();
}

void ProgramNameComponent::mouseExit (const juce::MouseEvent&)
{
    over = false;
    repaint();
}

void ProgramNameComponent::mouseUp (const juce::MouseEvent& event)
{
    // In a mouse-up event JUCE still reports the button that was released. Letting go outside the
    // pill cancels the click.
    if (event.mods.isLeftButtonDown() && getLocalBounds().toFloat().contains (event.position))
        send (browsePresets);
}

void ProgramNameComponent::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    const auto delta = event.mods.isShiftDown() ? wheel.deltaX : wheel.deltaY;
    // Each wheel event sends one command, however large its delta.
    send (delta < 0.0f ? nextPreset : previousPreset);
}

bool ProgramNameComponent::keyPressed (const juce::KeyPress& key)
{
    // Returning false lets JUCE offer the key to the parent components.
    if (! keyboard::isReturnKey (key))
        return false;
    send (browsePresets);
    return true;
}

void ProgramNameComponent::focusGained (FocusChangeType cause)
{
    // Focus gained by a click or from code shows no underline.
    focusedByTab = cause == focusChangedByTabKey;
    repaint();
}

void ProgramNameComponent::focusLost (FocusChangeType)
{
    repaint();
}
