#pragma once

#include "framework/core/processor/UserInterfaceHooks.h"

// The framework's user interface as the processor core sees it: the look
// and feel of the toolkit, the editor shell's main content and modal
// windows, and its alerts. The product passes it to the core when it
// builds its processor. Stateless; one instance serves the process.
class EditorUserInterfaceHooks : public UserInterfaceHooks
{
public:
    static EditorUserInterfaceHooks& get();

    void installLookAndFeel() override;
    void closeModalUi (juce::AudioProcessorEditor* activeEditor) override;
    void showWarning (const juce::String& text, juce::AudioProcessorEditor* activeEditor) override;
};
