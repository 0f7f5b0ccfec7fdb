#pragma once

#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/EngineMessage.h"
#include "engine/Module.h"

#include <vector>

// A small patch in the output chain of a real engine, for rendering unit
// generators: test signals with chosen flags, one probed output bound to
// the host, optionally one host input, and messages posted with offsets
// counted from the start of the next render.
namespace ugenrig
{
// Output flags of the last slice rendered.
enum class Flags
{
    silent,
    constant,
    varying,
    audioRate,
    constantAudioRate
};

Flags flagsOf (const Module& module, int output = 0);
const char* nameOf (Flags flags);

// A test signal: a table of samples read on from where the last slice
// stopped (wrapping), flagged as the test asks. A silent source writes
// nothing; a constant one writes the sample due at the start of the slice.
class SignalSource : public Module
{
public:
    static constexpr int typeId = 52001;

    SignalSource();
    void set (Flags flags, std::vector<float> samples);

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}

private:
    float due() const noexcept;

    Flags kind = Flags::silent;
    std::vector<float> table { 0.0f };
    std::size_t frame = 0;
    float* output = nullptr;
};

// The engine's sample rate is set just before the first render, after the
// patch (and any delay line's maximum) is configured.
class Rig
{
public:
    static constexpr int chain = engine::outputChainIndex;

    explicit Rig (float sampleRate = 48000.0f);

    Module& add (int typeId, int id);
    SignalSource& addSource (int id, Flags flags, std::vector<float> samples);
    // The output of `sourceId` feeds input `destinationInput` of `destinationId`.
    void connect (int sourceId, int destinationId, int destinationInput, int sourceOutput = 0);
    // Host input channel 0 feeds a UGBuffer with id `bufferId` in the global
    // chain (its output is read there as global source `bufferId`).
    void feedHostInput (int bufferId, std::vector<float> samples);
    void connectHostInput (int bufferId, int destinationId, int destinationInput);
    void probe (int id, int output = 0);
    void post (EngineMessage message, int offset = 0);
    void configure (int id, int type, int argument);

    // Renders consecutive blocks of the given lengths and returns the probed
    // output, concatenated. Pending messages go with the first block.
    std::vector<float> render (const std::vector<int>& blocks);
    std::vector<float> render (int frames) { return render (std::vector<int> { frames }); }

    Module& module (int id) const;
    template <class ModuleClass>
    ModuleClass& as (int id) const
    {
        return dynamic_cast<ModuleClass&> (module (id));
    }

    AudioEngine engine;

private:
    void start();

    float sampleRate;
    bool started = false;
    std::vector<EngineMessage> pending;
    std::vector<float> hostInput;
    std::size_t hostInputFrame = 0;
};

// The block splits every stateful unit must render identically.
const std::vector<int>& oneBlock();
const std::vector<int>& unevenBlocks();
} // namespace ugenrig
