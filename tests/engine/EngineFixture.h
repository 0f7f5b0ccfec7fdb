#pragma once

#include "TestModules.h"

#include "engine/AudioEngine.h"
#include "engine/AudioEngineImpl.h"
#include "engine/SliceListener.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace testmodules;

constexpr int outChain = engine::outputChainIndex;
constexpr int globalChain = engine::globalChainIndex;

// An engine with the test modules registered and a host of `channels` output
// channels, plus helpers to render blocks and find modules.
class EngineFixture : public ::testing::Test
{
protected:
    static constexpr int channels = 2;

    EngineFixture() { testmodules::registerAll (*engine.getImpl()); }

    template <class ModuleClass>
    ModuleClass& module (int chain, int id)
    {
        auto* found = dynamic_cast<ModuleClass*> (engine.getModule (chain, id));
        EXPECT_NE (found, nullptr);
        return *found;
    }

    // Binds output channel `channel` to output-chain module `id`, enabled.
    void bindOutput (int channel, int id)
    {
        if (engine.getNumOutputs() < channels)
            engine.setNumOutputs (channels);
        engine.bindOutput (channel, id, 0);
        engine.enableOutput (channel, true);
    }

    // Renders one block into `out`, resized to n frames per channel; what the
    // channels held before stays (for adding).
    void render (int n, const std::vector<EngineMessage>& messages = {}, bool add = false,
                 const float* const* inputs = nullptr)
    {
        for (auto& channel : out)
            channel.resize (static_cast<std::size_t> (n), 0.0f);
        float* pointers[channels] = { out[0].data(), out[1].data() };
        engine.process (inputs, pointers, n, messages, add);
    }

    AudioEngine engine;
    std::vector<float> out[channels];
};

class SliceRecorder : public SliceListener
{
public:
    SliceRecorder() { slices.reserve (1024); }
    void onSlice (int start, int length) noexcept override
    {
        if (slices.size() < slices.capacity())
            slices.emplace_back (start, length);
    }
    std::vector<std::pair<int, int>> slices;
};
