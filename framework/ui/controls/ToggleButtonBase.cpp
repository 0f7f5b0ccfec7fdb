/*
 * Keeps a two-state copy of a parameter and flips it from the mouse through undoable actions. The
 * press stores the state and Ctrl, which changeTo and clicked use later; changes from the host
 * arrive through parameterChanged.
 */
#include "framework/ui/controls/ToggleButtonBase.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/actions/ParameterActions.h"
#include "framework/core/parameters/ParameterReader.h"

void ToggleButtonBase::initialise()
{
    state = stateOf (getParameterReader()->getNormalized (getFirstParameterIndex()));
}

void ToggleButtonBase::parameterChanged (int index, float value)
{
    if (index != getFirstParameterIndex())
        return;
    const auto newState = stateOf (value);
    if (newState == state)
        return;
    state = newState;
    repaint();
}

std::shared_ptr<AbstractAction> ToggleButtonBase::makeAction (int index, int oldState, int newState)
{
    return makeParamChangeAction (*getParameterChanger(), index, float (oldState), float (newState));
}

bool ToggleButtonBase::defaultState()
{
    return stateOf (getParameterReader()->getDefaultNormalized (getFirstParameterIndex()));
}

void ToggleButtonBase::changeTo (bool newState)
{
    // Set before the action runs, so a notification carrying the same state finds nothing to
    // change in parameterChanged.
    state = newState;
    getActionHandler()->performUndoable (makeAction (getFirstParameterIndex(), stateAtPress, state), true);
    repaint();
}

void ToggleButtonBase::pressed (const juce::MouseEvent& event)
{
    ctrlAtPress = event.mods.isCtrlDown();
    stateAtPress = state;
    if (! triggersOnPress())
    {
        // Ctrl applies the default on the press itself, and clicked then skips it. A plain press
        // only repaints to show the pressed look; the flip waits for clicked.
        if (ctrlAtPress)
            changeTo (isOver() ? defaultState() : state);
        else
            repaint();
        return;
    }
    if (isOver())
        changeTo (ctrlAtPress ? defaultState() : ! state);
}

void ToggleButtonBase::released (const juce::MouseEvent&) {}

void ToggleButtonBase::clicked()
{
    if (triggersOnPress() || ctrlAtPress)
        return;
    changeTo (isOver() ? ! state : state);
}
