#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The answer to an alert. The alert owns the callback from the moment it is
// shown and deletes it once it has been told the result.
class PopupAlertDialogCallback
{
public:
    virtual ~PopupAlertDialogCallback() = default;
    virtual void alertClosed (int result) = 0;
};

// Passes one answer to several callbacks, in the order they were added.
class CompositePopupAlertDialogCallback : public PopupAlertDialogCallback
{
public:
    CompositePopupAlertDialogCallback& addCallback (std::unique_ptr<PopupAlertDialogCallback> callback);
    void alertClosed (int result) override;

private:
    std::vector<std::unique_ptr<PopupAlertDialogCallback>> callbacks;
};

// Asynchronous alerts titled with the product's name. Each returns at once.
// The callback is told the result only while the component still exists, so
// a callback always comes with the component that asked (a callback passed
// without one asserts); a callback that is not told is deleted all the
// same. An alert over a part of an editor is centred on the editor, drawn
// at the editor's zoom, or at that of the dialog it opens over, as far as
// the work area allows (see framework/ui/components/WexAlertWindow.h), and
// has painted its first image by the time the function returns (see
// framework/ui/components/FirstImage.h). It tells the window manager that
// it is a modal dialog of the top-level window the component lies in, as
// every alert the look and feel makes does (see
// framework/ui/lookandfeel/WexLookAndFeel.h). When it closes, the keyboard
// focus goes back to the component, if it shows, before the callback hears
// the result.
// Message thread only.
void showMessageAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                       PopupAlertDialogCallback* callback, juce::Component* associatedComponent);
void showOkCancelAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                        PopupAlertDialogCallback* callback, juce::Component* associatedComponent);
void showYesNoAlert (juce::MessageBoxIconType iconType, const juce::String& message, PopupAlertDialogCallback* callback,
                     juce::Component* associatedComponent);
void showQuestionAlert (juce::MessageBoxIconType iconType, const juce::String& message, const juce::String& firstButton,
                        const juce::String& secondButton, const juce::String& thirdButton,
                        PopupAlertDialogCallback* callback, juce::Component* associatedComponent);

// Closes every modal component of the process.
void cancelAllModalComponents();
