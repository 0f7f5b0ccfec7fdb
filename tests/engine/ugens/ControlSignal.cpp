/*
 * Scripts a test module's output from a list of samples and closes feedback loops through a gain
 * of zero, so that a unit sits in a loop yet hears only its source.
 */
#include "ControlSignal.h"

#include "UGenHarness.h"

ControlSignal& ControlSignal::add (UGenHarness& harness, int id, std::vector<float> samples)
{
    harness.getEngine().registerModuleType (typeId, [] { return std::make_unique<ControlSignal>(); });
    harness.add (typeId, id);
    ControlSignal& signal = harness.module<ControlSignal> (id);
    signal.samples = std::move (samples);
    return signal;
}

void ControlSignal::process (int n) noexcept
{
    // The empty check comes first because size() - 1 would wrap round; frame carries on across
    // blocks.
    for (int i = 0; i < n; ++i, ++frame)
        *out++ = samples.empty() ? 0.0f : samples[frame < samples.size() ? frame : samples.size() - 1];
}

void openLoop (UGenHarness& harness, int gainId, int adderId)
{
    harness.add (testmodules::gainType, gainId);
    harness.add (testmodules::adderType, adderId);
    harness.module<testmodules::Gain> (gainId).gain = 0.0f;
    harness.connect (gainId, 0, adderId, 1);
}

void closeLoop (UGenHarness& harness, int gainId, int adderId, int id, int input)
{
    harness.connect (adderId, 0, id, input);
    harness.connect (id, 0, gainId, 0);
}
