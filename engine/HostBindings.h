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
    void findPorts (Chain& chain) noexcept;

    std::vector<Row> rows;
    // Per row, the bound port, or null when the row has none.
    std::vector<const ModuleOutputPorts::Port*> ports;
    bool portsFound = false;
};

inline void HostBindings::copyInputs (Chain& globalChain, const float* const* inputs, int start, int length) noexcept
{
    if (! portsFound)
        findPorts (globalChain);
    const auto bytes = sizeof (float) * static_cast<std::size_t> (length);
    // Copies write only into sample buffers, never into the rows: read once,
    // the rows are not read again after every copy.
    const std::size_t count = rows.size();
    const Row* const row = rows.data();
    const ModuleOutputPorts::Port* const* const found = ports.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ModuleOutputPorts::Port* const port = found[i];
        if (port == nullptr)
            continue;
        const float* source = (row[i].enabled && inputs != nullptr) ? inputs[i] : nullptr;
        if (source != nullptr)
            std::memcpy (port->buffer, source + start, bytes);
        else
            fillFloats (port->buffer, 0.0f, static_cast<std::size_t> (length));
    }
}

inline void HostBindings::writeOutputs (Chain& outputChain, float* const* outputs, int start, int length,
                                        bool add) noexcept
{
    if (! portsFound)
        findPorts (outputChain);
    const auto frames = static_cast<std::size_t> (length);
    const std::size_t count = rows.size();
    const Row* const row = rows.data();
    const ModuleOutputPorts::Port* const* const found = ports.data();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (! row[i].enabled || outputs == nullptr || outputs[i] == nullptr)
            continue;
        const ModuleOutputPorts::Port* const port = found[i];
        float* const destination = outputs[i] + start;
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
