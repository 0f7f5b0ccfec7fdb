#pragma once

#include "engine/AudioEngine.h"
#include "engine/AudioEngineImpl.h"
#include "engine/EngineConstants.h"
#include "engine/Module.h"

#include <array>
#include <vector>

namespace ugentest
{
constexpr int outChain = engine::outputChainIndex;
constexpr float sampleRate = 44100.0f;

// Plays a list of samples, one per frame, with the port flags the test asks
// for; past its end it repeats the last sample. A constant player writes the
// sample due at the start of each slice.
class Player : public Module
{
public:
    enum class Rate
    {
        audio,
        control,
        constant,
        silent
    };

    static constexpr int typeId = 2001;

    Player() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage&) noexcept override {}

    std::vector<float> samples;
    Rate rate = Rate::audio;

private:
    float at (std::size_t frame) const noexcept;

    std::size_t position = 0;
    float* out = nullptr;
};

// A small patch in the output chain of its own engine at 44100 Hz, with both
// host outputs available for binding.
class UGenPatch
{
public:
    static constexpr int channels = 2;

    UGenPatch();

    int add (int typeId, int id);
    Player& addPlayer (int id, std::vector<float> samples, Player::Rate rate = Player::Rate::audio);
    void connect (int sourceId, int sourceOutput, int destinationId, int destinationInput);
    void bindOutput (int channel, int id, int output = 0);
    void send (EngineMessage message, int id);

    // Renders blocks of the given lengths and returns what each output
    // channel received, concatenated.
    std::array<std::vector<float>, channels> render (const std::vector<int>& blocks);
    std::vector<float> renderChannel0 (int numSamples) { return render ({ numSamples })[0]; }

    template <class ModuleClass>
    ModuleClass& module (int id)
    {
        return dynamic_cast<ModuleClass&> (*engine.getModule (outChain, id));
    }

    AudioEngine engine;

private:
    std::vector<EngineMessage> pending;
};

// A test signal that is neither constant nor simple: two detuned sines.
std::vector<float> testSignal (int numSamples);
} // namespace ugentest
