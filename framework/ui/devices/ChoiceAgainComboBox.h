#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace wex
{
// A combo box that also tells when the user picks, from its menu, the item
// it already shows. JUCE's box tells only of a changed choice, so a choice
// that is a request in itself (the device type whose device went away, to
// open it again) would be lost. It also tells when its menu is about to
// open, so that its owner may refill it with what is there now.
//
// Message thread only.
class ChoiceAgainComboBox : public juce::ComboBox
{
public:
    // Called with the box after the user picked the item it showed.
    std::function<void (juce::ComboBox&)> onChosenAgain;
    // Called with the box before its menu is built from its items.
    std::function<void (juce::ComboBox&)> onMenuAboutToOpen;

    // JUCE's menu and its ticks, with a result that tells of the same item.
    void showPopup() override;

private:
    // The box may be gone by the time its menu answers.
    static void menuFinishedCallback (int result, ChoiceAgainComboBox* box);
    void menuFinished (int result);
};
}
