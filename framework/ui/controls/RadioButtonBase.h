#pragma once

#include "framework/ui/controls/ButtonBase.h"

#include <memory>

class AbstractAction;

// One option of a stepped parameter: pressing or clicking it selects its
// own option, Ctrl the default's. Each change is its own undo entry.
//
// Message thread only.
class RadioButtonBase : public ButtonBase
{
public:
    void initialise() override;
    void parameterChanged (int index, float value) override;
    virtual std::shared_ptr<AbstractAction> makeAction (int index, int oldOption, int newOption);

    // Options run from 0 to lastOption; re-reads the current one.
    void setOption (int ownOption, int lastOption);
    int getCurrentOption() const noexcept { return current; }
    bool isSelected() const noexcept { return current == own; }

protected:
    void pressed (const juce::MouseEvent& event) override;
    void released (const juce::MouseEvent& event) override;
    void clicked() override;

private:
    int optionOf (float normalised) const noexcept;
    float valueOf (int option) const noexcept;
    int defaultOption();
    void changeTo (int option);

    int current = 0;
    int own = 0;
    int last = 0;
    bool ctrlAtPress = false;
    int optionAtPress = 0;
};
