#pragma once

#include "framework/editor/dialogs/ModalDialogCallback.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The window of every framework dialog. It stays off the taskbar, as it
// belongs to the editor's window, and its close button hides it, which ends
// its modal state with 0. It keeps the dialog's callback until JUCE deletes
// it after the modal state ended. It is made off the desktop: whoever shows
// it puts it there once it has its content, size and place.
class WexModalDialogWindow : public juce::DialogWindow
{
public:
    WexModalDialogWindow (const juce::String& title, juce::Colour background, bool escapeKeyCloses,
                          std::shared_ptr<ModalDialogCallback> callback);

    // May be empty.
    std::shared_ptr<ModalDialogCallback> getCallback() const { return callback; }

    int getDesktopWindowStyleFlags() const override;
    void closeButtonPressed() override;

private:
    std::shared_ptr<ModalDialogCallback> callback;

    JUCE_DECLARE_NON_COPYABLE (WexModalDialogWindow)
};
