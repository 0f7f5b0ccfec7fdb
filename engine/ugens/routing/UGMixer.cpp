/*
 * Adds the inputs that are not silent into one output. prepare gathers them into a packed list and
 * picks the routine built for exactly that many, and process jumps straight to it, so list and
 * routine must come from the same prepare. tick runs that routine for one sample unless the list
 * is empty.
 */
#include "engine/ugens/routing/UGMixer.h"

#include <array>

UGMixer::UGMixer()
{
    numInputs = maxInputs;
    numOutputs = 1;
}

void UGMixer::bindPorts()
{
    for (int i = 0; i < maxInputs; ++i)
        inputs.bind (i, &in[i]);
    outputs.bind (0, &out);
}

template <int... K>
void UGMixer::mix (int numSamples) noexcept
{
    const float* const sources[] = { *active[K].position... };
    const int strides[] = { active[K].stride... };
    for (int i = 0; i < numSamples; ++i)
        out[i] = (... + sources[K][i * strides[K]]);
    // The cursors are members, so the next call goes on where this one stopped; a stride of 0
    // leaves a constant input on its one value.
    out += numSamples;
    ((*active[K].position += numSamples * strides[K]), ...);
}

template <int... K>
constexpr UGMixer::Routine UGMixer::routineFor (std::integer_sequence<int, K...>) noexcept
{
    return &UGMixer::mix<K...>;
}

template <int... N>
constexpr auto UGMixer::makeRoutines (std::integer_sequence<int, N...>) noexcept
{
    // The table index is the count of active inputs: slot 0 skips the output, and with three
    // active inputs slot 3 adds list entries 0, 1 and 2.
    return std::array<Routine, sizeof...(N) + 1> { &UGMixer::skipOutput,
                                                   routineFor (std::make_integer_sequence<int, N + 1>())... };
}

bool UGMixer::prepare() noexcept
{
    static constexpr auto routines = makeRoutines (std::make_integer_sequence<int, maxInputs>());

    activeCount = 0;
    for (int i = 0; i < maxInputs; ++i)
        if (! inputs.isSilent (i))
            active[activeCount++] = { &in[i], inputs.stride (i) };
    routine = routines[static_cast<std::size_t> (activeCount)];
    if (activeCount == 0)
        outputs.markSilent (0);
    outputs.markAudioRate (0);
    return true;
}

void UGMixer::process (int numSamples) noexcept
{
    (this->*routine) (numSamples);
}

void UGMixer::tick() noexcept
{
    // Inside a feedback run a reader may take this buffer sample by sample,
    // so a silent output is written as zeros there.
    if (activeCount == 0)
        outputs.write (0, 0.0f);
    else
        process (1);
}

void UGMixer::handleMessage (const EngineMessage&) noexcept {}

void UGMixer::skipOutput (int) noexcept
{
    outputs.skip (0);
}
