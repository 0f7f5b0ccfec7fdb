#include "engine/ugens/filters/UGInertiaV.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

UGInertiaV::UGInertiaV()
{
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGInertiaV::bindPorts()
{
    outputs.bind (0, &output);
}

void UGInertiaV::reaim() noexcept
{
    // A NaN target compares neither way and leaves the module idle.
    state = target > current ? rising : target < current ? falling : idle;
    distance = target - current;
}

bool UGInertiaV::prepare() noexcept
{
    if (state == idle || (resetPending && (jumpOnReset || firstSlice)))
    {
        outputs.markConstant (0);
        current = target;
        if (std::abs (target) <= unitmath::zeroThreshold)
            outputs.markSilent (0);
        return true;
    }

    // A negative time is taken by its size: with its sign the ramp would
    // run away from the target and never arrive.
    const float time = std::abs (target > current ? riseTime : fallTime);
    if (time <= unitmath::zeroThreshold)
    {
        step = distance;
        return true;
    }
    const float rampSamples = engine->getSampleRate() / 1000.0f * time;
    if (mode == 0)
        step = distance / rampSamples;
    else
        step = (distance < 0.0f ? -1.0f : 1.0f) / rampSamples;
    return true;
}

void UGInertiaV::process (int numSamples) noexcept
{
    if (resetPending)
    {
        if (jumpOnReset || firstSlice)
        {
            current = target;
            state = idle;
        }
        firstSlice = false;
        resetPending = false;
    }

    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    if (outputs.isConstant (0))
    {
        *output++ = current;
        return;
    }

    // Each sample carries the value before its step, so the sample at a
    // message's offset still holds the old value and the ramp lands exactly
    // on the target.
    for (int i = 0; i < numSamples; ++i)
    {
        output[i] = current;
        if (state == rising)
        {
            current += step;
            if (current >= target)
            {
                current = target;
                state = idle;
                step = 0.0f;
            }
        }
        else if (state == falling)
        {
            current += step;
            if (current <= target)
            {
                current = target;
                state = idle;
                step = 0.0f;
            }
        }
    }
    output += numSamples;
}

void UGInertiaV::handleMessage (const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::Value: target = message.getFloatValue(); break;
        case EngineMessage::RiseTime: riseTime = message.getFloatValue(); break;
        case EngineMessage::FallTime: fallTime = message.getFloatValue(); break;
        case EngineMessage::InertiaMode: mode = message.getIntValue(); break;
        case EngineMessage::InertiaRestart: jumpOnReset = message.getBoolValue(); return;
        default: return;
    }
    reaim();
}

void UGInertiaV::reset() noexcept
{
    resetPending = true;
}
