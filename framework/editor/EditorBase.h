#pragma once

#include "framework/core/commands/UICommandHandler.h"

#include <juce_audio_processors/juce_audio_processors.h>

class PluginCore;

// The framework's editor frame, built for any processor of the framework.
// Message thread only.
class EditorBase : public juce::AudioProcessorEditor, public UICommandHandler
{
public:
    explicit EditorBase (PluginCore& core);

    // Drops a substitute shown in place of the body (the in-window preset
    // manager) and shows the body again; otherwise does nothing.
    static void showMainContent (EditorBase& editor);

    // The editor's own share of the UI commands 1001 to 1024.
    bool handleUICommand (int commandId, int argument) override;

protected:
    void setSubstituteContent (std::unique_ptr<juce::Component> substitute);
    juce::Component* getSubstituteContent() const noexcept { return substitute.get(); }

    PluginCore& core;

private:
    std::unique_ptr<juce::Component> substitute;
};
