#pragma once

#include <juce_core/juce_core.h>

namespace juce
{
class AudioProcessorEditor;
}

// What the processor core asks of the user interface, which lives in the
// layers above it. The editor layer implements it and the product hands it
// to the core (PluginCore::Options), so that the core never includes a
// header of the toolkit or the editor shell. Without hooks (a processor
// built by the framework's own tests) the core shows nothing.
//
// Threads: the message thread, or a host thread holding the message-manager
// lock while it constructs a processor.
class UserInterfaceHooks
{
public:
    virtual ~UserInterfaceHooks() = default;

    // Makes the process-wide look and feel JUCE's default, creating it on
    // first use; a later processor finds it installed.
    virtual void installLookAndFeel() = 0;

    // Shows the active editor's main content in place of a substitute (the
    // in-window preset manager), then closes every modal component, so that
    // what follows never runs behind a dialog. The editor may be null.
    virtual void closeModalUi (juce::AudioProcessorEditor* activeEditor) = 0;

    // A failed preset or state operation, in a warning alert titled with
    // the product's name and placed over the active editor; returns at once.
    virtual void showWarning (const juce::String& text, juce::AudioProcessorEditor* activeEditor) = 0;
};
