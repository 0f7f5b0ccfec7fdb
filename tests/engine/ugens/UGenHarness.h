#pragma once

#include "../TestModules.h"

#include "engine/AudioEngine.h"
#include "engine/AudioEngineImpl.h"

#include <memory>
#include <vector>

// A small patch around one unit generator under test: host inputs feed
// global-chain modules 1..n, the module under test and its helpers live in
// the output chain, and up to two outputs are bound to host channels.
// Renders any split of blocks, with messages placed at absolute frames.
class UGenHarness
{
public:
    static constexpr int outChain = engine::outputChainIndex;
    static constexpr int globalChain = engine::globalChainIndex;

    explicit UGenHarness (int hostInputs, float sampleRate = 48000.0f);

    AudioEngine& getEngine() { return *engine; }
    template <class ModuleClass>
    ModuleClass& module (int id)
    {
        return dynamic_cast<ModuleClass&> (*engine->getModule (outChain, id));
    }

    void add (int typeId, int id) { engine->addModule (typeId, outChain, id); }
    // Host input `hostInput` into input `input` of output-chain module `id`.
    void feed (int hostInput, int id, int input);
    // A constant (test module, silent while 0) into input `input` of `id`.
    void feedConstant (float value, int id, int input);
    void connect (int sourceId, int sourceOutput, int id, int input);
    // Host channel `channel` plays output `output` of module `id`.
    void bind (int channel, int id, int output);

    // inputs[i] is host input i, as long as the sum of blocks. Each message's
    // sample offset is its absolute frame. Returns both host channels.
    std::vector<std::vector<float>> render (const std::vector<std::vector<float>>& inputs,
                                            const std::vector<int>& blocks,
                                            const std::vector<EngineMessage>& messages = {});
    // Destroys the engine and its modules.
    void destroy() { engine.reset(); }

private:
    std::unique_ptr<AudioEngine> engine;
    int hostInputs;
    int nextConstantId = 200;
    bool started = false;
};

// Splits that a block-boundary-independent module must render identically.
const std::vector<std::vector<int>>& unevenSplits();
