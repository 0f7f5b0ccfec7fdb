/*
 * Keeps the view mode and the panel number and broadcasts when either takes a new value; without
 * preferences the mode starts at 0 and is not saved.
 */
#include "framework/editor/presetmanager/PresetManagerUiState.h"

PresetManagerComponent::UiState::UiState (juce::PropertySet* preferencesToUse)
    : preferences (preferencesToUse)
{
    if (preferences != nullptr)
        viewMode = preferences->getIntValue (preferenceKey, 0);
}

PresetManagerComponent::UiState::~UiState()
{
    if (preferences != nullptr)
        preferences->setValue (preferenceKey, viewMode);
}

void PresetManagerComponent::UiState::setViewMode (int mode)
{
    if (mode == viewMode)
        return;
    // Set before broadcasting, since listeners read it back.
    viewMode = mode;
    broadcast();
}

void PresetManagerComponent::UiConfig::setPanel (int newPanel)
{
    if (newPanel == panel)
        return;
    panel = newPanel;
    broadcast();
}
