#include "framework/ui/theme/Theme.h"
#include "framework/ui/components/DialogWindowHints.h"
#include "framework/ui/components/WexAlertWindow.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

juce::AlertWindow* WexLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                      const juce::String& button1, const juce::String& button2,
                                                      const juce::String& button3, juce::MessageBoxIconType iconType,
                                                      int numButtons, juce::Component* associatedComponent)
{
    auto* alert = new WexAlertWindow (title, message, iconType, associatedComponent);
    const juce::KeyPress returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey);
    if (numButtons == 1)
    {
        alert->addButton (button1, 0, escapeKey, returnKey);
    }
    else
    {
        // The first two buttons also answer to the first letter of their
        // texts, the second only where that is not the first's.
        const auto firstLetter = [] (const juce::String& text)
        { return juce::KeyPress (static_cast<int> (juce::CharacterFunctions::toLowerCase (text[0]))); };
        const auto letter1 = firstLetter (button1);
        const auto letter2 = firstLetter (button2) == letter1 ? juce::KeyPress() : firstLetter (button2);
        if (numButtons == 2)
        {
            alert->addButton (button1, 1, returnKey, letter1);
            alert->addButton (button2, 0, escapeKey, letter2);
        }
        else if (numButtons == 3)
        {
            alert->addButton (button1, 1, letter1);
            alert->addButton (button2, 2, letter2);
            alert->addButton (button3, 0, escapeKey);
        }
    }
    alert->fitToWorkArea();
    // JUCE's alert is on the desktop from its making on, and JUCE shows it,
    // modal, as soon as this returns: the last moment to tell the window
    // manager what it is before it maps the window.
    dialogwindowhints::markAsModalDialog (*alert, associatedComponent);
    return alert;
}

void WexLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& textLayout)
{
    // No icon: the title and the message say it all.
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.toFloat());
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight(), 1);
}

int WexLookAndFeel::getAlertWindowButtonHeight()
{
    return 24;
}

juce::Font WexLookAndFeel::getAlertWindowTitleFont()
{
    return theme::boldFont (2);
}

juce::Font WexLookAndFeel::getAlertWindowMessageFont()
{
    return theme::regularFont();
}

juce::Font WexLookAndFeel::getAlertWindowFont()
{
    return getAlertWindowMessageFont();
}
