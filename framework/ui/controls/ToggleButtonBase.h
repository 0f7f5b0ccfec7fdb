#pragma once

#include "framework/ui/controls/ButtonBase.h"

#include <memory>

class AbstractAction;

// A two-state switch over a parameter of two steps: on from 0.5 up, written
// as 0 or 1. Every change is one undoable action, and quick changes of the
// same switch meld into one undo entry. Ctrl gives the default.
//
// Message thread only.
class ToggleButtonBase : public ButtonBase
{
public:
    static bool stateOf (float normalised) noexcept { return int (2.0f * normalised) >= 1; }

    void initialise() override;
    void parameterChanged (int index, float value) override;
    virtual std::shared_ptr<AbstractAction> makeAction (int index, int oldState, int newState);

    bool getState() const noexcept { return state; }

protected:
    void pressed (const juce::MouseEvent& event) override;
    void released (const juce::MouseEvent& event) override;
    void clicked() override;

private:
    void changeTo (bool newState);
    bool defaultState();

    bool state = false;
    bool ctrlAtPress = false;
    bool stateAtPress = false;
};
