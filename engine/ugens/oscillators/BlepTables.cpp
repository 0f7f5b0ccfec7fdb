#include "engine/ugens/oscillators/BlepTables.h"

namespace
{
constexpr int jumpIndex = BlepTables::jumpDelay * BlepTables::oversampling;
// The ramp residual is exactly zero from x = 71.375 on.
constexpr int lastNonzeroRamp = 4568;
} // namespace

const BlepTables& BlepTables::get()
{
    static const BlepTables tables;
    return tables;
}

BlepTables::BlepTables() noexcept
{
    for (int i = 0; i < stepEntries; ++i)
    {
        const float here = stepResidual[i];
        float next = i + 1 < stepEntries ? stepResidual[i + 1] : here;
        if (i + 1 == jumpIndex)
            next += 1.0f;
        stepTable[i] = { here, next - here };
    }

    // Running integral of S minus the ideal ramp max(0, x - 4), by the
    // rectangle rule; summed in double so that it returns to zero at the end.
    double sum = 0.0;
    for (int i = 0; i < rampEntries; ++i)
    {
        if (i < stepEntries)
            sum += stepResidual[i];
        const double ideal = i >= jumpIndex ? 1.0 : 0.0;
        rampTable[i] = i > lastNonzeroRamp ? 0.0f : static_cast<float> ((sum + ideal) / oversampling);
    }
}
