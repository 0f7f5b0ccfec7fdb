/*
 * Holds the node weakly, so an answer of 1 does nothing once the node is gone; other answers are
 * ignored.
 */
#include "framework/editor/presetmanager/PresetTreeDeleteCallback.h"

PresetTreeDeleteCallback::PresetTreeDeleteCallback (PresetTreeViewItem& item, Deletion deletionToRun)
    : node (&item),
      deletion (deletionToRun)
{
}

void PresetTreeDeleteCallback::alertClosed (int result)
{
    if (result == 1 && node != nullptr)
        (node.get()->*deletion)();
}
