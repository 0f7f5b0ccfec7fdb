/*
 * Adjusts JUCE's dialog window in its style flags and its close button, and carries the callback
 * and zoom.
 */
#include "framework/editor/dialogs/WexModalDialogWindow.h"

WexModalDialogWindow::WexModalDialogWindow (const juce::String& title, juce::Colour background, bool escapeKeyCloses,
                                            std::shared_ptr<ModalDialogCallback> dialogCallback, double openedAtZoom)
    : juce::DialogWindow (title, background, escapeKeyCloses, false),
      callback (std::move (dialogCallback)),
      zoom (openedAtZoom)
{
}

int WexModalDialogWindow::getDesktopWindowStyleFlags() const
{
    return juce::DialogWindow::getDesktopWindowStyleFlags() & ~juce::ComponentPeer::windowAppearsOnTaskbar;
}

void WexModalDialogWindow::closeButtonPressed()
{
    // The resulting 0 fails modalDialogEnded's result > 0, so the callback hears false.
    setVisible (false);
}
