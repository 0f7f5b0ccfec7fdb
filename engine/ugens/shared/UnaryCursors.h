#pragma once

#include "engine/ModuleInputPorts.h"
#include "engine/ModuleOutputPorts.h"
#include "engine/ugens/shared/SignalLoops.h"

// Read position, stride and write cursor of a unit with one input and one
// output whose output follows the input's flags, with the routines such a
// unit shares.
struct UnaryCursors
{
    const float* input = nullptr;
    int stride = 0;
    float* output = nullptr;

    void bind (ModuleInputPorts& inputs, ModuleOutputPorts& outputs) noexcept
    {
        inputs.bind (0, &input);
        outputs.bind (0, &output);
    }

    // Output silent when `silent`, else constant with a constant input;
    // audio rate whenever the input is.
    void followInput (const ModuleInputPorts& inputs, ModuleOutputPorts& outputs, bool silent) noexcept
    {
        stride = inputs.stride (0);
        if (silent)
            outputs.markSilent (0);
        else if (inputs.isConstant (0))
            outputs.markConstant (0);
        if (inputs.isAudioRate (0))
            outputs.markAudioRate (0);
    }

    // Writes op of the input as the output's flags ask: nothing for a silent
    // output, one sample for a constant one, else n samples.
    template <class Op>
    void render (const ModuleOutputPorts& outputs, int n, Op op) noexcept
    {
        if (outputs.isSilent (0))
        {
            ++output;
        }
        else if (outputs.isConstant (0))
        {
            *output++ = op (input[0]);
        }
        else
        {
            signalloops::map (output, input, stride, n, op);
            output += n;
            input += n * stride;
        }
    }

    // One sample inside a feedback loop; a silent output writes an exact 0,
    // since a feedback reader takes the buffer sample by sample.
    void step (const ModuleOutputPorts& outputs, float result) noexcept
    {
        *output++ = outputs.isSilent (0) ? 0.0f : result;
        input += stride;
    }
};
