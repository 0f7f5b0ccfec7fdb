#pragma once

#include "framework/ui/lookandfeel/WexLookAndFeel.h"

// The one look and feel that the tests of its parts paint with.
inline WexLookAndFeel& look()
{
    return *WexLookAndFeel::getInstance();
}
