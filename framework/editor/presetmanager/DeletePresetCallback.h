#pragma once

#include "framework/editor/PopupAlerts.h"
#include "framework/presets/PresetDescriptor.h"

#include <vector>

class FoundPresetsList;

// The answer to "remove the selected presets?". It keeps its own copy of the
// presets, taken when the question was asked, so a selection changed while
// the alert is open does not change what is deleted. The alert tells it the
// answer only while the found-preset list it is bound to still exists.
class DeletePresetCallback : public PopupAlertDialogCallback
{
public:
    DeletePresetCallback (FoundPresetsList& list, std::vector<PresetDescriptor> presets);
    void alertClosed (int result) override;

private:
    FoundPresetsList& list;
    const std::vector<PresetDescriptor> presets;
};
