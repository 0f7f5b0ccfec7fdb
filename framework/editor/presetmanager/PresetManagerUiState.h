#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"

// Whether the found presets show as a grid (0) or a list (1). Read from the
// preference "PresetBrowserMode" when made, written back when destroyed, so
// the next manager opens in the same view. Broadcasts only on a change.
class PresetManagerComponent::UiState : public Broadcaster
{
public:
    static constexpr const char* preferenceKey = "PresetBrowserMode";

    explicit UiState (juce::PropertySet* preferences);
    ~UiState() override;

    int getViewMode() const noexcept { return viewMode; }
    void setViewMode (int mode);

private:
    juce::PropertySet* const preferences;
    int viewMode = 0;
};

// Which panel the right-hand side shows: the preset properties (0) or the
// MIDI program list (1). Not kept. Broadcasts only on a change.
class PresetManagerComponent::UiConfig : public Broadcaster
{
public:
    int getPanel() const noexcept { return panel; }
    void setPanel (int newPanel);

private:
    int panel = 0;
};
