/*
 * Passes the stored presets to the list for deletion when the alert closes with 1; any other
 * result does nothing.
 */
#include "framework/editor/presetmanager/DeletePresetCallback.h"

#include "framework/editor/presetmanager/FoundPresetsList.h"

DeletePresetCallback::DeletePresetCallback (FoundPresetsList& listToUse, std::vector<PresetDescriptor> presetsToDelete)
    : list (listToUse),
      presets (std::move (presetsToDelete))
{
}

void DeletePresetCallback::alertClosed (int result)
{
    if (result == 1)
        list.deletePresets (presets);
}
