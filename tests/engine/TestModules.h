#pragma once

#include "engine/AudioEngineImpl.h"
#include "engine/Module.h"

#include <vector>

// Small stand-ins for unit generators, enough to drive the engine core.
namespace testmodules
{
// Type ids used by the tests; far from the built-in 0..35.
enum TypeId
{
    passType = 1001,
    constantType,
    adderType,
    gainType,
    hostInputType,
    recorderType,
    rampType,
    sinkType
};

void registerAll (AudioEngineImpl& engine);

// One output that copies one input, keeping its flags.
class Pass : public Module
{
public:
    Pass()
    {
        numInputs = 1;
        numOutputs = 1;
    }
    void bindPorts() override
    {
        inputs.bind (0, &in);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override;
    void process (int n) noexcept override;
    void tick() noexcept override
    {
        outputs.write (0, *in);
        in += inputs.stride (0);
    }
    void handleMessage (const EngineMessage&) noexcept override {}

    const float* in = nullptr;
    float* out = nullptr;
};

// A constant set by Value messages; silent while it is 0. Counts resets.
class Constant : public Module
{
public:
    Constant() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override;
    void process (int) noexcept override;
    void handleMessage (const EngineMessage& m) noexcept override;
    void reset() noexcept override { ++resets; }
    void resetHeld() noexcept override { ++heldResets; }

    float value = 0.0f;
    float* out = nullptr;
    int resets = 0;
    int heldResets = 0;
};

// input 0 + input 1, sample by sample.
class Adder : public Module
{
public:
    Adder()
    {
        numInputs = 2;
        numOutputs = 1;
    }
    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int n) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}

    const float* a = nullptr;
    const float* b = nullptr;
    float* out = nullptr;
};

// input 0 times a gain set by Value messages.
class Gain : public Module
{
public:
    Gain()
    {
        numInputs = 1;
        numOutputs = 1;
    }
    void bindPorts() override
    {
        inputs.bind (0, &in);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override;
    void process (int n) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& m) noexcept override;

    float gain = 1.0f;
    const float* in = nullptr;
    float* out = nullptr;
};

// Target of a host input binding: the engine writes into its buffer.
class HostInput : public Module
{
public:
    HostInput() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override
    {
        outputs.markAudioRate (0);
        return true;
    }
    void process (int n) noexcept override { out += n; }
    void handleMessage (const EngineMessage&) noexcept override {}

    float* out = nullptr;
};

// Counts the frames it renders and notes at which frame each message came,
// plus the block calls it receives.
class Recorder : public Module
{
public:
    struct Entry
    {
        long frame;
        int kind;
        float value;
    };

    Recorder();
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override
    {
        outputs.markSilent (0);
        return true;
    }
    void process (int n) noexcept override
    {
        frames += n;
        outputs.skip (0);
    }
    void handleMessage (const EngineMessage& m) noexcept override;
    int beginBlock() noexcept override
    {
        ++blocksBegun;
        return 1;
    }
    void endBlock() noexcept override { ++blocksEnded; }
    void setSampleRate (float rate) override { rates.push_back (rate); }

    float* out = nullptr;
    long frames = 0;
    std::vector<Entry> entries;
    std::vector<float> rates;
    int blocksBegun = 0;
    int blocksEnded = 0;
};

// The running frame number, as an audio-rate signal.
class Ramp : public Module
{
public:
    Ramp() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override
    {
        outputs.markAudioRate (0);
        return true;
    }
    void process (int n) noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}
    void reset() noexcept override { frame = 0.0f; }

    float frame = 0.0f;
    float* out = nullptr;
};

// Processed although nothing reads it; sums what it sees.
class Sink : public Module
{
public:
    Sink()
    {
        numInputs = 1;
        isSink = true;
    }
    void bindPorts() override { inputs.bind (0, &in); }
    bool prepare() noexcept override { return true; }
    void process (int n) noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}

    const float* in = nullptr;
    double sum = 0.0;
};
} // namespace testmodules
