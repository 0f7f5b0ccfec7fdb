#include "framework/ui/devices/ChoiceAgainComboBox.h"

namespace wex
{
void ChoiceAgainComboBox::showPopup()
{
    if (onMenuAboutToOpen)
        onMenuAboutToOpen (*this);
    auto menu = *getRootMenu();
    const auto selectedId = getSelectedId();
    if (menu.getNumItems() == 0)
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);
    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }

    auto& lookAndFeel = getLookAndFeel();
    menu.setLookAndFeel (&lookAndFeel);
    juce::Label* label = nullptr;
    for (auto* child : getChildren())
        if ((label = dynamic_cast<juce::Label*> (child)) != nullptr)
            break;
    if (label == nullptr)
    {
        juce::ComboBox::showPopup();
        return;
    }
    menu.showMenuAsync (lookAndFeel.getOptionsForComboBoxPopupMenu (*this, *label),
                        juce::ModalCallbackFunction::forComponent (menuFinishedCallback, this));
}

void ChoiceAgainComboBox::menuFinishedCallback (int result, ChoiceAgainComboBox* box)
{
    if (box != nullptr)
        box->menuFinished (result);
}

void ChoiceAgainComboBox::menuFinished (int result)
{
    hidePopup();
    if (result == 0)
        return;
    if (result != getSelectedId() || ! onChosenAgain)
    {
        setSelectedId (result);
        return;
    }
    onChosenAgain (*this);
}
}
