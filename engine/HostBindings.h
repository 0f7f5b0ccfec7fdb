#pragma once

#include "engine/FastMemory.h"
#include "engine/ModuleOutputPorts.h"

#include <cstring>
#include <vector>

class Chain;

// The rows that tie host channels to module outputs: input row i writes host
// input channel i into an output buffer of a global-chain module, output row
// i feeds host output channel i from an output of an output-chain module.
// Rows start bound to module 0, output 0, disabled. A row whose module or
// output does not exist is passed over while rendering.
//
// A module keeps its ports for as long as it lives, so each row keeps the
// port it found until a row is bound again or a module comes or goes.
class HostBindings
{
public:
    struct Row
    {
        int moduleId = 0;
        int output = 0;
        bool enabled = false;
    };

    // Replaces every row; std::bad_alloc passes.
    void setCount (int n);
    int getCount() const noexcept { return static_cast<int> (rows.size()); }
    // Throws std::out_of_range for a row or module id that cannot exist.
    void bind (int channel, int moduleId, int output);
    void enable (int channel, bool enabled) noexcept;
    const Row& getRow (int channel) const noexcept { return rows[static_cast<std::size_t> (channel)]; }
    // A module was added to or removed from some chain: the rows look their
    // ports up again before they are next used.
    void forgetPorts() noexcept { portsFound = false; }

    // Both run once a slice from the engine's render loop, into which they
    // are inlined: a small slice would otherwise pay for two more calls.
    //
    // Writes `length` samples of each enabled input channel (zeros for a
    // disabled row or a missing channel) at the start of the bound buffer.
    [[gnu::always_inline]] void copyInputs (Chain& globalChain, const float* const* inputs, int start,
                                            int length) noexcept;
    // Copies each enabled row into its channel by the source port's flags:
    // silent writes zeros (nothing when adding), constant fills, else copies
    // or adds.
    [[gnu::always_inline]] void writeOutputs (Chain& outputChain, float* const* outputs, int start, int length,
                                              bool add) noexcept;

private:
    // A row that copies or writes: its channel and the port it found (the
    // buffer it copies into, for an input).
    struct Live
    {
        const ModuleOutputPorts::Port* port;
        float* buffer;
        std::size_t channel;
        // An input row with a port but no channel: its buffer takes zeros.
        bool enabled;
    };

    void findPorts (Chain& chain) noexcept;

    std::vector<Row> rows;
    // Listed when the ports are found, in room made when the rows were: the
    // rows an input copies (those with a port) and an output writes (the
    // enabled ones), so that a slice passes over no row that does nothing.
    std::vector<Live> inputRows;
    std::vector<Live> outputRows;
    std::size_t numInputRows = 0;
    std::size_t numOutputRows = 0;
    bool portsFound = false;
};

inline void HostBindings::copyInputs (Chain& globalChain, const float* const* inputs, int start, int length) noexcept
{
    if (! portsFound)
        findPorts (globalChain);
    const auto bytes = sizeof (float) * static_cast<std::size_t> (length);
    // Copies write only into sample buffers, never into the list: read once,
    // it is not read again after every copy.
    const std::size_t count = numInputRows;
    const Live* const live = inputRows.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        const float* source = (live[i].enabled && inputs != nullptr) ? inputs[live[i].channel] : nullptr;
        if (source != nullptr)
            std::memcpy (live[i].buffer, source + start, bytes);
        else
            fillFloats (live[i].buffer, 0.0f, static_cast<std::size_t> (length));
    }
}

inline void HostBindings::writeOutputs (Chain& outputChain, float* const* outputs, int start, int length,
                                        bool add) noexcept
{
    if (! portsFound)
        findPorts (outputChain);
    if (outputs == nullptr)
        return;
    const auto frames = static_cast<std::size_t> (length);
    const std::size_t count = numOutputRows;
    const Live* const live = outputRows.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (outputs[live[i].channel] == nullptr)
            continue;
        const ModuleOutputPorts::Port* const port = live[i].port;
        float* const destination = outputs[live[i].channel] + start;
        if (port == nullptr || port->flags.silent)
        {
            if (! add)
                fillFloats (destination, 0.0f, frames);
        }
        else if (port->flags.constant)
        {
            const float value = port->buffer[0];
            if (add)
                for (std::size_t k = 0; k < frames; ++k)
                    destination[k] += value;
            else
                fillFloats (destination, value, frames);
        }
        else if (add)
        {
            for (std::size_t k = 0; k < frames; ++k)
                destination[k] += port->buffer[k];
        }
        else
        {
            std::memcpy (destination, port->buffer, sizeof (float) * frames);
        }
    }
}
