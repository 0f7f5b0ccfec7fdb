/*
 * Drives modules in a real engine's output chain and collects both host channels as sample
 * vectors. Construction wires each host input to its own global-chain module; the caller then
 * adds, feeds and binds modules before calling render, which enables processing on its first call
 * and cuts inputs, outputs and messages to fit each block. The engine keeps its state between
 * render calls, while message frames count from zero again in each call.
 */
#include "UGenHarness.h"

#include <numeric>

UGenHarness::UGenHarness (int inputs, float sampleRate)
    : engine (std::make_unique<AudioEngine>()),
      hostInputs (inputs)
{
    testmodules::registerAll (*engine->getImpl());
    engine->setSampleRate (sampleRate);
    engine->setNumInputs (hostInputs);
    for (int i = 0; i < hostInputs; ++i)
    {
        // Host inputs take global-chain ids from 1 up, and feedConstant hands out ids from 200 in
        // the same chain, so more than 199 inputs would collide with the constants.
        engine->addModule (testmodules::hostInputType, globalChain, 1 + i);
        engine->bindInput (i, 1 + i, 0);
        engine->enableInput (i, true);
    }
    engine->setNumOutputs (2);
}

void UGenHarness::feed (int hostInput, int id, int input)
{
    engine->connect (globalChain, 1 + hostInput, 0, outChain, id, input);
}

void UGenHarness::feedConstant (float value, int id, int input)
{
    const int constantId = nextConstantId++;
    engine->addModule (testmodules::constantType, globalChain, constantId);
    engine->connect (globalChain, constantId, 0, outChain, id, input);
    auto& constant = dynamic_cast<testmodules::Constant&> (*engine->getModule (globalChain, constantId));
    constant.value = value;
}

void UGenHarness::connect (int sourceId, int sourceOutput, int id, int input)
{
    engine->connect (outChain, sourceId, sourceOutput, outChain, id, input);
}

void UGenHarness::bind (int channel, int id, int output)
{
    engine->bindOutput (channel, id, output);
    engine->enableOutput (channel, true);
}

std::vector<std::vector<float>> UGenHarness::render (const std::vector<std::vector<float>>& inputs,
                                                     const std::vector<int>& blocks,
                                                     const std::vector<EngineMessage>& messages)
{
    if (! started)
    {
        engine->enableProcessing();
        started = true;
    }
    const int total = std::accumulate (blocks.begin(), blocks.end(), 0);
    std::vector<std::vector<float>> result (2, std::vector<float> (static_cast<std::size_t> (total), 0.0f));
    const std::vector<float> zeros (static_cast<std::size_t> (total), 0.0f);
    int position = 0;
    for (const int n : blocks)
    {
        std::vector<const float*> in;
        for (int i = 0; i < hostInputs; ++i)
            in.push_back ((i < static_cast<int> (inputs.size()) ? inputs[static_cast<std::size_t> (i)] : zeros).data()
                          + position);
        float* out[] = { result[0].data() + position, result[1].data() + position };
        std::vector<EngineMessage> due;
        for (const EngineMessage& m : messages)
        {
            // The window is half open, so a message on a boundary goes only to the later block:
            // with blocks 1, 1, 300, one at frame 2 reaches the third block with offset 0.
            // Messages at or past the total are not sent.
            if (m.sampleOffset >= position && m.sampleOffset < position + n)
            {
                EngineMessage local = m;
                local.sampleOffset -= position;
                due.push_back (local);
            }
        }
        engine->process (in.empty() ? nullptr : in.data(), out, n, due, false);
        position += n;
    }
    return result;
}

const std::vector<std::vector<int>>& unevenSplits()
{
    // Each split adds up to 1000 frames, so renders of different splits can be compared sample for
    // sample.
    static const std::vector<std::vector<int>> splits {
        { 1000 }, { 1, 1, 300, 17, 681 }, { 255, 2, 511, 232 }, { 3, 997 }, { 24, 25, 23, 928 }
    };
    return splits;
}
