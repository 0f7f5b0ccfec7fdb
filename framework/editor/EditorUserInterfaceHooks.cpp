/*
 * Carries requests from the processor core to the toolkit's default look and feel, the editor
 * shell and the shared alert functions.
 */
#include "framework/editor/EditorUserInterfaceHooks.h"

#include "framework/editor/EditorBase.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

namespace
{
constexpr auto warningIcon = juce::MessageBoxIconType::WarningIcon;
}

EditorUserInterfaceHooks& EditorUserInterfaceHooks::get()
{
    static EditorUserInterfaceHooks hooks;
    return hooks;
}

void EditorUserInterfaceHooks::installLookAndFeel()
{
    auto* lookAndFeel = WexLookAndFeel::getInstance();
    // Setting the default makes JUCE notify the desktop's components, so a repeated call skips it.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() != lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
}

void EditorUserInterfaceHooks::closeModalUi (juce::AudioProcessorEditor* activeEditor)
{
    // With a null editor the cast gives null, and only the modal components are cancelled.
    if (auto* editor = dynamic_cast<EditorBase*> (activeEditor))
        editor->showMainContent();
    cancelAllModalComponents();
}

void EditorUserInterfaceHooks::showWarning (const juce::String& text, juce::AudioProcessorEditor* activeEditor)
{
    showMessageAlert (warningIcon, text, nullptr, activeEditor);
}
