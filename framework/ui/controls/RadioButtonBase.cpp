/*
 * Maps a normalised parameter value onto numbered options and writes the option picked with the
 * mouse back as an undoable action. The press records the starting option and Ctrl, and the
 * release handler relies on both. Host changes come in through parameterChanged, which repaints
 * only when the option differs.
 */
#include "framework/ui/controls/RadioButtonBase.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/core/parameters/ParameterReader.h"

#include <algorithm>

int RadioButtonBase::optionOf (float normalised) const noexcept
{
    // With last = 3, 0.5 gives int (4 * 0.5) = 2; 1.0 gives 4, which the min brings back to 3.
    return std::min (last, int (float (last + 1) * normalised));
}

float RadioButtonBase::valueOf (int option) const noexcept
{
    return last > 0 ? float (option) / float (last) : 0.0f;
}

void RadioButtonBase::initialise()
{
    current = optionOf (getParameterReader()->getNormalized (getFirstParameterIndex()));
}

void RadioButtonBase::setOption (int ownOption, int lastOption)
{
    own = ownOption;
    last = lastOption;
    // Without a reader or a parameter index there is nothing to read yet, so current stays until
    // initialise runs.
    if (getParameterReader() != nullptr && getFirstParameterIndex() >= 0)
        initialise();
    repaint();
}

void RadioButtonBase::parameterChanged (int index, float value)
{
    if (index != getFirstParameterIndex())
        return;
    const auto option = optionOf (value);
    if (option == current)
        return;
    current = option;
    repaint();
}

std::shared_ptr<AbstractAction> RadioButtonBase::makeAction (int index, int oldOption, int newOption)
{
    return makeParamChangeAction (*getParameterChanger(), index, valueOf (oldOption), valueOf (newOption));
}

int RadioButtonBase::defaultOption()
{
    return optionOf (getParameterReader()->getDefaultNormalized (getFirstParameterIndex()));
}

void RadioButtonBase::changeTo (int option)
{
    current = option;
    getActionHandler()->performUndoable (makeAction (getFirstParameterIndex(), optionAtPress, current), false);
    repaint();
}

void RadioButtonBase::pressed (const juce::MouseEvent& event)
{
    ctrlAtPress = event.mods.isCtrlDown();
    optionAtPress = current;
    if (! triggersOnPress())
    {
        // Ctrl acts on the press even for a button that triggers on click; clicked then sees
        // ctrlAtPress and leaves the value alone.
        if (ctrlAtPress)
            changeTo (isOver() ? defaultOption() : current);
        return;
    }
    if (isOver())
        changeTo (ctrlAtPress ? defaultOption() : own);
}

void RadioButtonBase::released (const juce::MouseEvent&) {}

void RadioButtonBase::clicked()
{
    if (triggersOnPress() || ctrlAtPress)
        return;
    changeTo (isOver() ? own : current);
}
