#pragma once

#include "engine/ModuleOutputPorts.h"

// One-sample step for a module whose output 0 is flagged silent. Inside a
// feedback run a reader may take the module's buffers sample by sample, so
// there a silent output is written as zeros instead of being skipped. The
// one input that can still vary moves on by its stride. Returns false, and
// does nothing, when output 0 is not silent.
inline bool tickSilence (ModuleOutputPorts& outputs, const float*& varyingInput, int stride) noexcept
{
    if (! outputs.isSilent (0))
        return false;
    for (int i = 0; i < outputs.getCount(); ++i)
        outputs.write (i, 0.0f);
    varyingInput += stride;
    return true;
}
