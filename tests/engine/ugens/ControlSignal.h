#pragma once

#include "engine/Module.h"

#include <vector>

class UGenHarness;

// A scripted control signal that varies but is not audio-rate, so that
// readers take their control-rate routines. Frame k of the render plays
// samples[k]; past the end it holds the last sample.
class ControlSignal : public Module
{
public:
    static constexpr int typeId = 1101;

    // Adds one to the output chain of `harness` under `id`.
    static ControlSignal& add (UGenHarness& harness, int id, std::vector<float> samples);

    ControlSignal() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override { return true; }
    void process (int n) noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}

    std::vector<float> samples;

private:
    float* out = nullptr;
    std::size_t frame = 0;
};

// Puts module `id` on a feedback loop without changing what it hears: its
// input `input` reads source + 0 x (its own output 0). openLoop must come
// before the module is added, so that the loop is ordered with the module
// reading the adder's output of the same sample.
void openLoop (UGenHarness& harness, int gainId, int adderId);
void closeLoop (UGenHarness& harness, int gainId, int adderId, int id, int input);
