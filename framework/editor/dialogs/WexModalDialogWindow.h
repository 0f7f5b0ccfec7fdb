#pragma once

#include "framework/editor/dialogs/ModalDialogCallback.h"
#include "framework/ui/components/DialogZoom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The window of every framework dialog. It stays off the taskbar, as it
// belongs to the editor's window, and its close button hides it, which ends
// its modal state with 0. It keeps the dialog's callback until JUCE deletes
// it after the modal state ended. It is made off the desktop: whoever shows
// it puts it there once it has its content, size and place. The alerts over
// it are drawn at the zoom it was opened at, its editor's, whatever the
// work area left of that for the dialog itself.
class WexModalDialogWindow : public juce::DialogWindow, public DialogZoom
{
public:
    WexModalDialogWindow (const juce::String& title, juce::Colour background, bool escapeKeyCloses,
                          std::shared_ptr<ModalDialogCallback> callback, double zoom);

    // May be empty.
    std::shared_ptr<ModalDialogCallback> getCallback() const { return callback; }

    int getDesktopWindowStyleFlags() const override;
    void closeButtonPressed() override;
    double getDialogZoom() const override { return zoom; }

private:
    std::shared_ptr<ModalDialogCallback> callback;
    const double zoom;

    JUCE_DECLARE_NON_COPYABLE (WexModalDialogWindow)
};
