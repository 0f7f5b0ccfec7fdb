#include "framework/ui/theme/Theme.h"
#include "framework/ui/components/DialogWindowHints.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

juce::AlertWindow* WexLookAndFeel::createAlertWindow (const juce::String& title, const juce::String& message,
                                                      const juce::String& button1, const juce::String& button2,
                                                      const juce::String& button3, juce::MessageBoxIconType iconType,
                                                      int numButtons, juce::Component* associatedComponent)
{
    auto* alert = juce::LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                           numButtons, associatedComponent);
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
