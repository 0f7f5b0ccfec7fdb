/*
 * Steps a value towards a target, one step per call of next. aimAt chooses the direction and the
 * signed step, setRate changes the step of a ramp under way, and finish puts the value exactly on
 * the target.
 */
#include "engine/ugens/control/LinearRamp.h"

#include "engine/ugens/shared/UnitMath.h"

#include <cmath>

namespace
{
// A step that is not positive would never reach the target (or run away from
// it); such a ramp lands at once instead.
bool usableRate (float rate) noexcept
{
    return rate > 0.0f;
}
} // namespace

void LinearRamp::jumpTo (float value) noexcept
{
    current = value;
    state = idle;
}

void LinearRamp::aimAt (float newTarget) noexcept
{
    target = newTarget;
    if (std::abs (newTarget - current) <= unitmath::changeThreshold)
    {
        state = idle;
        step = 0.0f;
    }
    else if (! usableRate (rate))
        finish();
    else if (newTarget > current)
    {
        state = rising;
        step = rate;
    }
    else
    {
        state = falling;
        step = -rate;
    }
}

void LinearRamp::setRate (float newRate) noexcept
{
    rate = newRate;
    // An idle ramp only remembers the rate; the next aimAt uses it.
    if (state == idle)
        return;
    if (! usableRate (rate))
        finish();
    else
        step = state == rising ? rate : -rate;
}

float LinearRamp::next() noexcept
{
    // The value from before the step is returned. From 0 to 1 at rate 0.4 the calls give 0, 0.4,
    // 0.8 and then 1, as the overshoot to 1.2 is replaced by the target.
    const float value = current;
    current += step;
    if ((state == rising && current >= target) || (state == falling && current <= target))
        finish();
    else if (state == idle)
        step = 0.0f;
    return value;
}

void LinearRamp::finish() noexcept
{
    current = target;
    state = idle;
    step = 0.0f;
}
