#include "framework/editor/PopupAlerts.h"

#include "framework/core/platform/ProductInfo.h"

CompositePopupAlertDialogCallback&
CompositePopupAlertDialogCallback::addCallback (std::unique_ptr<PopupAlertDialogCallback> callback)
{
    callbacks.push_back (std::move (callback));
    return *this;
}

void CompositePopupAlertDialogCallback::alertClosed (int result)
{
    for (auto& callback : callbacks)
        callback->alertClosed (result);
}

namespace
{
juce::ModalComponentManager::Callback* makeTrampoline (PopupAlertDialogCallback* callback,
                                                       juce::Component* associatedComponent)
{
    // A callback is only told the result while its component lives, so one
    // passed without a component would never hear the answer.
    jassert (callback == nullptr || associatedComponent != nullptr);

    std::shared_ptr<PopupAlertDialogCallback> owned (callback);
    juce::Component::SafePointer<juce::Component> component (associatedComponent);

    return juce::ModalCallbackFunction::create (
        [owned, component] (int result)
        {
            if (owned != nullptr && component != nullptr)
                owned->alertClosed (result);
        });
}

juce::String orDefault (const juce::String& text, const char* fallback)
{
    return text.isNotEmpty() ? text : juce::String (fallback);
}

juce::MessageBoxIconType toIcon (int iconType)
{
    return static_cast<juce::MessageBoxIconType> (iconType);
}
}

void showMessageAlert (int iconType, const juce::String& message, PopupAlertDialogCallback* callback,
                       juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (toIcon (iconType), productinfo::productName, message, "OK",
                                            associatedComponent, makeTrampoline (callback, associatedComponent));
}

void showOkCancelAlert (int iconType, const juce::String& message, PopupAlertDialogCallback* callback,
                        juce::Component* associatedComponent)
{
    juce::AlertWindow::showOkCancelBox (toIcon (iconType), productinfo::productName, message, "OK", "Cancel",
                                        associatedComponent, makeTrampoline (callback, associatedComponent));
}

void showYesNoAlert (int iconType, const juce::String& message, PopupAlertDialogCallback* callback,
                     juce::Component* associatedComponent)
{
    juce::AlertWindow::showOkCancelBox (toIcon (iconType), productinfo::productName, message, "Yes", "No",
                                        associatedComponent, makeTrampoline (callback, associatedComponent));
}

void showQuestionAlert (int iconType, const juce::String& message, const juce::String& firstButton,
                        const juce::String& secondButton, const juce::String& thirdButton,
                        PopupAlertDialogCallback* callback, juce::Component* associatedComponent)
{
    juce::AlertWindow::showYesNoCancelBox (toIcon (iconType), productinfo::productName, message,
                                           orDefault (firstButton, "Yes"), orDefault (secondButton, "No"),
                                           orDefault (thirdButton, "Cancel"), associatedComponent,
                                           makeTrampoline (callback, associatedComponent));
}

void cancelAllModalComponents()
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
}
