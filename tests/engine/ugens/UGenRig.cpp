/*
 * Provides table-driven signal sources and a one-output engine patch in which a single unit can be
 * rendered and its port flags read back. The rig is set up first with add, connect, probe and
 * post; the first render then sets the sample rate and enables processing, once only. Sources,
 * host input and engine state all run on from one render to the next, so consecutive calls form
 * one continuous signal.
 */
#include "UGenRig.h"

#include "engine/ugens/routing/UGBuffer.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace ugenrig
{
Flags flagsOf (const Module& module, int output)
{
    const ModuleOutputPorts& ports = module.getOutputPorts();
    // Silence is tested first, so an output marked silent reports silent whatever its other flags
    // say.
    if (ports.isSilent (output))
        return Flags::silent;
    if (ports.isConstant (output))
        return ports.isAudioRate (output) ? Flags::constantAudioRate : Flags::constant;
    return ports.isAudioRate (output) ? Flags::audioRate : Flags::varying;
}

const char* nameOf (Flags flags)
{
    switch (flags)
    {
        case Flags::silent: return "silent";
        case Flags::constant: return "constant";
        case Flags::varying: return "varying";
        case Flags::audioRate: return "audioRate";
        case Flags::constantAudioRate: return "constant+audioRate";
    }
    return "?";
}

SignalSource::SignalSource()
{
    numOutputs = 1;
}

void SignalSource::set (Flags flags, std::vector<float> samples)
{
    kind = flags;
    // An empty list becomes a single zero, so the table always has an entry and the modulo in due
    // never divides by zero. The read position is left where it was.
    table = samples.empty() ? std::vector<float> { 0.0f } : std::move (samples);
}

void SignalSource::bindPorts()
{
    outputs.bind (0, &output);
}

float SignalSource::due() const noexcept
{
    return table[frame % table.size()];
}

bool SignalSource::prepare() noexcept
{
    // The remaining kinds set no mark: constantAudioRate is therefore written and flagged like
    // varying.
    if (kind == Flags::silent)
        outputs.markSilent (0);
    else if (kind == Flags::constant)
        outputs.markConstant (0);
    else if (kind == Flags::audioRate)
        outputs.markAudioRate (0);
    return true;
}

void SignalSource::process (int numSamples) noexcept
{
    // The output pointer moves by one for a silent or constant slice and by numSamples otherwise,
    // matching how many values the slice holds.
    if (kind == Flags::silent)
        ++output;
    else if (kind == Flags::constant)
        *output++ = due();
    else
        for (int i = 0; i < numSamples; ++i, ++frame)
            *output++ = due();
    // The constant case has already read its sample, so the skip comes after it: with slices of 64
    // frames, it writes table entries 0, 64, 128 and so on, wrapped to the table's length.
    if (kind == Flags::silent || kind == Flags::constant)
        frame += static_cast<std::size_t> (numSamples);
}

// Unlike process, this writes a value even when silent, and a constant source reads its table anew
// on each call.
void SignalSource::tick() noexcept
{
    *output++ = kind == Flags::silent ? 0.0f : due();
    ++frame;
}

void Rig::start()
{
    if (started)
        return;
    started = true;
    engine.setSampleRate (sampleRate);
    engine.enableProcessing();
}

Rig::Rig (float rate)
    : sampleRate (rate)
{
    engine.registerModuleType (SignalSource::typeId, [] { return std::make_unique<SignalSource>(); });
    engine.setNumOutputs (1);
    engine.enableOutput (0, true);
}

Module& Rig::add (int typeId, int id)
{
    engine.addModule (typeId, chain, id);
    // Fetching the module back makes an add that left nothing under this id throw here, not later
    // in the test.
    return module (id);
}

SignalSource& Rig::addSource (int id, Flags flags, std::vector<float> samples)
{
    add (SignalSource::typeId, id);
    SignalSource& source = as<SignalSource> (id);
    source.set (flags, std::move (samples));
    return source;
}

void Rig::connect (int sourceId, int destinationId, int destinationInput, int sourceOutput)
{
    engine.connect (chain, sourceId, sourceOutput, chain, destinationId, destinationInput);
}

void Rig::feedHostInput (int bufferId, std::vector<float> samples)
{
    engine.addModule (UGBuffer::typeId, engine::globalChainIndex, bufferId);
    engine.setNumInputs (1);
    engine.bindInput (0, bufferId, 0);
    engine.enableInput (0, true);
    hostInput = std::move (samples);
}

void Rig::connectHostInput (int bufferId, int destinationId, int destinationInput)
{
    engine.connect (engine::globalChainIndex, bufferId, 0, chain, destinationId, destinationInput);
}

void Rig::probe (int id, int output)
{
    engine.bindOutput (0, id, output);
}

void Rig::post (EngineMessage message, int offset)
{
    // The message is readdressed to the output chain under the module id it already carries, so
    // callers must set that id first.
    pending.push_back (message.toOutputModule (message.moduleId).setSampleOffset (offset));
}

void Rig::configure (int id, int type, int argument)
{
    const std::int32_t record[2] = { type, argument };
    engine.configureModule (chain, id, record);
}

std::vector<float> Rig::render (const std::vector<int>& blocks)
{
    start();
    std::vector<float> rendered;
    for (int frames : blocks)
    {
        std::vector<float> block (static_cast<std::size_t> (frames), 0.0f);
        std::vector<float> input (static_cast<std::size_t> (frames), 0.0f);
        // Past the end of the host samples, the rest of the block stays zero.
        for (std::size_t i = 0; i < input.size() && hostInputFrame + i < hostInput.size(); ++i)
            input[i] = hostInput[hostInputFrame + i];
        hostInputFrame += input.size();
        const float* inputs[] = { input.data() };
        float* outputs[] = { block.data() };
        engine.process (inputs, outputs, frames, pending, false);
        // Messages go out with the first block alone; without this they would be repeated in each
        // later block at the same offset.
        pending.clear();
        rendered.insert (rendered.end(), block.begin(), block.end());
    }
    return rendered;
}

Module& Rig::module (int id) const
{
    Module* const found = engine.getModule (chain, id);
    if (found == nullptr)
        throw std::logic_error ("no module with that id in the rig");
    return *found;
}

const std::vector<int>& oneBlock()
{
    static const std::vector<int> blocks { 512 };
    return blocks;
}

const std::vector<int>& unevenBlocks()
{
    // These add up to 512, the length of oneBlock, so both renders can be compared directly.
    static const std::vector<int> blocks { 1, 31, 256, 224 };
    return blocks;
}
} // namespace ugenrig
