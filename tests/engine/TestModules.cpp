/*
 * Implements the small modules that the engine tests wire together. prepare() turns input flags
 * and current settings into output flags, and process() then follows those flags: it skips a
 * silent output, writes one value for a constant one and n values otherwise. The two must agree,
 * so a message that changes a value or gain takes proper effect once prepare() has run again.
 * Recorder, Ramp and Sink keep running state that the tests read directly.
 */
#include "TestModules.h"

namespace testmodules
{
void registerAll (AudioEngineImpl& engine)
{
    engine.registerModuleType (passType, [] { return std::make_unique<Pass>(); });
    engine.registerModuleType (constantType, [] { return std::make_unique<Constant>(); });
    engine.registerModuleType (adderType, [] { return std::make_unique<Adder>(); });
    engine.registerModuleType (gainType, [] { return std::make_unique<Gain>(); });
    engine.registerModuleType (hostInputType, [] { return std::make_unique<HostInput>(); });
    engine.registerModuleType (recorderType, [] { return std::make_unique<Recorder>(); });
    engine.registerModuleType (rampType, [] { return std::make_unique<Ramp>(); });
    engine.registerModuleType (sinkType, [] { return std::make_unique<Sink>(); });
}

bool Pass::prepare() noexcept
{
    if (inputs.isSilent (0))
        outputs.markSilent (0);
    else if (inputs.isConstant (0))
        outputs.markConstant (0);
    // Audio rate is passed on separately from the silent and constant flags.
    if (inputs.isAudioRate (0))
        outputs.markAudioRate (0);
    return true;
}

void Pass::process (int n) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else if (outputs.isConstant (0))
        outputs.write (0, in[0]);
    else
        for (int i = 0; i < n; ++i)
            outputs.write (0, in[i]);
}

bool Constant::prepare() noexcept
{
    // process() goes by this flag and not by the value, so a change from 0 to 1 is heard after the
    // next prepare().
    if (value == 0.0f)
        outputs.markSilent (0);
    else
        outputs.markConstant (0);
    return true;
}

void Constant::process (int) noexcept
{
    if (outputs.isSilent (0))
        outputs.skip (0);
    else
        outputs.write (0, value);
}

void Constant::handleMessage (const EngineMessage& m) noexcept
{
    if (m.kind == EngineMessage::Value)
        value = m.getFloatValue();
}

void Adder::bindPorts()
{
    inputs.bind (0, &a);
    inputs.bind (1, &b);
    outputs.bind (0, &out);
}

bool Adder::prepare() noexcept
{
    if (inputs.isSilent (0) && inputs.isSilent (1))
        outputs.markSilent (0);
    else if (inputs.isConstant (0) && inputs.isConstant (1))
        outputs.markConstant (0);
    if (inputs.isAudioRate (0) || inputs.isAudioRate (1))
        outputs.markAudioRate (0);
    return true;
}

void Adder::process (int n) noexcept
{
    if (outputs.isSilent (0))
        return outputs.skip (0);
    // A constant output takes a single write, however long the slice is.
    const int n0 = outputs.isConstant (0) ? 1 : n;
    const int sa = inputs.stride (0);
    const int sb = inputs.stride (1);
    // A stride of 0 rereads the first value, so a held input and a varying one share this loop.
    for (int i = 0; i < n0; ++i)
        outputs.write (0, a[i * sa] + b[i * sb]);
}

// Handles one sample and moves the input pointers on, whereas process() indexes from them and
// leaves them in place.
void Adder::tick() noexcept
{
    outputs.write (0, *a + *b);
    a += inputs.stride (0);
    b += inputs.stride (1);
}

bool Gain::prepare() noexcept
{
    // A gain of 0 silences the output whatever the input carries.
    if (inputs.isSilent (0) || gain == 0.0f)
        outputs.markSilent (0);
    else if (inputs.isConstant (0))
        outputs.markConstant (0);
    if (inputs.isAudioRate (0) && ! outputs.isSilent (0))
        outputs.markAudioRate (0);
    return true;
}

void Gain::process (int n) noexcept
{
    if (outputs.isSilent (0))
        return outputs.skip (0);
    const int n0 = outputs.isConstant (0) ? 1 : n;
    const int s = inputs.stride (0);
    for (int i = 0; i < n0; ++i)
        outputs.write (0, in[i * s] * gain);
}

void Gain::tick() noexcept
{
    // Unlike process(), this writes an explicit 0 when silent, so each call puts out a sample. The
    // input pointer advances either way.
    outputs.write (0, outputs.isSilent (0) ? 0.0f : *in * gain);
    in += inputs.stride (0);
}

void Gain::handleMessage (const EngineMessage& m) noexcept
{
    if (m.kind == EngineMessage::Value)
        gain = m.getFloatValue();
}

Recorder::Recorder()
{
    numOutputs = 1;
    wantsBlockCalls = true;
    wantsSampleRate = true;
    // Room for 16384 entries is taken up front, because handleMessage() does not grow the vector.
    entries.reserve (1 << 14);
}

void Recorder::handleMessage (const EngineMessage& m) noexcept
{
    // Once the room is used up, further messages are dropped. frames holds what was rendered
    // before the message, which is the frame it applies at.
    if (entries.size() < entries.capacity())
        entries.push_back ({ frames, m.kind, m.getFloatValue() });
}

void Ramp::process (int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // Writes before counting, so the first frame after a reset is 0.
        outputs.write (0, frame);
        frame += 1.0f;
    }
}

void Sink::process (int n) noexcept
{
    const int s = inputs.stride (0);
    for (int i = 0; i < n; ++i)
        sum += in[i * s];
}
} // namespace testmodules
