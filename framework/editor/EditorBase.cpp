#include "framework/editor/EditorBase.h"

#include "framework/core/processor/PluginCore.h"

EditorBase::EditorBase (PluginCore& processor)
    : juce::AudioProcessorEditor (processor),
      core (processor)
{
}

void EditorBase::showMainContent (EditorBase& editor)
{
    editor.setSubstituteContent (nullptr);
}

bool EditorBase::handleUICommand (int, int)
{
    return false;
}

void EditorBase::setSubstituteContent (std::unique_ptr<juce::Component> newSubstitute)
{
    if (substitute != nullptr)
        removeChildComponent (substitute.get());

    substitute = std::move (newSubstitute);
    if (substitute != nullptr)
    {
        addAndMakeVisible (*substitute);
        substitute->setBounds (getLocalBounds());
    }
}
