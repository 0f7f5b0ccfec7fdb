#include "framework/editor/PopupAlerts.h"

#include "framework/core/platform/ProductInfo.h"
#include "framework/ui/components/FirstImage.h"

#include <juce_audio_processors/juce_audio_processors.h>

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
            // The keyboard focus goes back to what asked before JUCE deletes
            // the alert: left on the alert, X hands it to the window
            // manager's frame around the alert as the alert goes, and the
            // frame goes a moment later, while JUCE may ask where the focus
            // is.
            if (component != nullptr && component->isShowing())
                component->grabKeyboardFocus();
            if (owned != nullptr && component != nullptr)
                owned->alertClosed (result);
        });
}

juce::String orDefault (const juce::String& text, const char* fallback)
{
    return text.isNotEmpty() ? text : juce::String (fallback);
}

// What an alert is centred on: the editor around the component that asks,
// not the component itself. An alert centred on a part of the editor near
// its edge, the preset tree say, would stick out past the window. The
// editor gives the alert its zoom too.
juce::Component* centreOf (juce::Component* associatedComponent)
{
    if (associatedComponent == nullptr || dynamic_cast<juce::AudioProcessorEditor*> (associatedComponent) != nullptr)
        return associatedComponent;
    if (auto* editor = associatedComponent->findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;
    return associatedComponent;
}
}

void showMessageAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                       PopupAlertDialogCallback* callback, juce::Component* associatedComponent)
{
    juce::AlertWindow::showMessageBoxAsync (iconType, productinfo::productName, message, "OK",
                                            centreOf (associatedComponent),
                                            makeTrampoline (callback, associatedComponent));
    firstimage::paintShownAlertNow();
}

void showOkCancelAlert (juce::MessageBoxIconType iconType, const juce::String& message,
                        PopupAlertDialogCallback* callback, juce::Component* associatedComponent)
{
    juce::AlertWindow::showOkCancelBox (iconType, productinfo::productName, message, "OK", "Cancel",
                                        centreOf (associatedComponent), makeTrampoline (callback, associatedComponent));
    firstimage::paintShownAlertNow();
}

void showYesNoAlert (juce::MessageBoxIconType iconType, const juce::String& message, PopupAlertDialogCallback* callback,
                     juce::Component* associatedComponent)
{
    juce::AlertWindow::showOkCancelBox (iconType, productinfo::productName, message, "Yes", "No",
                                        centreOf (associatedComponent), makeTrampoline (callback, associatedComponent));
    firstimage::paintShownAlertNow();
}

void showQuestionAlert (juce::MessageBoxIconType iconType, const juce::String& message, const juce::String& firstButton,
                        const juce::String& secondButton, const juce::String& thirdButton,
                        PopupAlertDialogCallback* callback, juce::Component* associatedComponent)
{
    juce::AlertWindow::showYesNoCancelBox (iconType, productinfo::productName, message, orDefault (firstButton, "Yes"),
                                           orDefault (secondButton, "No"), orDefault (thirdButton, "Cancel"),
                                           centreOf (associatedComponent),
                                           makeTrampoline (callback, associatedComponent));
    firstimage::paintShownAlertNow();
}

void cancelAllModalComponents()
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
}
