/*
 * Rebuilds a stereo pair from its sum and difference, each with its own weight. prepare picks one
 * of three routines for the slice, and process calls it through a member pointer. The routines
 * work on member cursors, so a call continues where the last one ended, and the constant and
 * varying width routines share widen for the arithmetic of one sample.
 */
#include "engine/ugens/routing/UGWidenStereo.h"

namespace
{
using Weights = UGWidenStereo::Weights;

// Below a width of 1 the gain stays at 0.5 so that width 0 is the plain
// average; above it 1 / (1 + width) keeps the widened pair from growing.
Weights weightsFor (float width) noexcept
{
    // The two branches meet at width 1, where both weights are 0.5. Width 3 gives a gain of 0.25
    // and a side weight of 0.75.
    const float gain = width + 1.0f < 2.0f ? 0.5f : 1.0f / (width + 1.0f);
    return { gain, gain * width };
}
} // namespace

UGWidenStereo::UGWidenStereo() noexcept
{
    numInputs = 3;
    numOutputs = 2;
}

void UGWidenStereo::bindPorts()
{
    inputs.bind (0, &left);
    inputs.bind (1, &right);
    inputs.bind (2, &width);
    outputs.bind (0, &leftOut);
    outputs.bind (1, &rightOut);
}

bool UGWidenStereo::prepare() noexcept
{
    leftStride = inputs.stride (0);
    rightStride = inputs.stride (1);
    widthStride = inputs.stride (2);
    // One silent side is not enough, because sum and difference can spread the other side over
    // both outputs.
    if (inputs.isSilent (0) && inputs.isSilent (1))
    {
        outputs.markSilent (0);
        outputs.markSilent (1);
        routine = &UGWidenStereo::processSilent;
        return true;
    }
    if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
    {
        outputs.markAudioRate (0);
        outputs.markAudioRate (1);
    }
    routine = inputs.isConstant (2) ? &UGWidenStereo::processConstantWidth : &UGWidenStereo::processVaryingWidth;
    return true;
}

void UGWidenStereo::process (int numSamples) noexcept
{
    (this->*routine) (numSamples);
}

void UGWidenStereo::processSilent (int) noexcept
{
    // One step whatever the slice length, as no samples are written.
    ++leftOut;
    ++rightOut;
}

void UGWidenStereo::processConstantWidth (int numSamples) noexcept
{
    const Weights w = weightsFor (*width + widthOffset);
    for (int i = 0; i < numSamples; ++i)
        widen (w);
}

void UGWidenStereo::processVaryingWidth (int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        widen (weightsFor (*width + widthOffset));
        width += widthStride;
    }
}

void UGWidenStereo::widen (const Weights& w) noexcept
{
    const float l = *left;
    const float r = *right;
    // At width 1, l = 0.8 and r = 0.2 give mid 0.5 and side -0.3, so the pair comes out as 0.8 and
    // 0.2 again.
    const float mid = w.gain * (l + r);
    const float side = w.side * (r - l);
    *leftOut++ = mid - side;
    *rightOut++ = mid + side;
    left += leftStride;
    right += rightStride;
}

void UGWidenStereo::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        widthOffset = message.getFloatValue();
}
