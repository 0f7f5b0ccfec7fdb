#pragma once

#include "framework/ui/trees/WexTreeView.h"

// The folder tree of the preset manager.
class PresetTreeView : public WexTreeView
{
public:
    PresetTreeView() = default;
};
