#pragma once

#include "engine/ModuleOutputPorts.h"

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

    // Writes `length` samples of each enabled input channel (zeros for a
    // disabled row or a missing channel) at the start of the bound buffer.
    void copyInputs (Chain& globalChain, const float* const* inputs, int start, int length) noexcept;
    // Copies each enabled row into its channel by the source port's flags:
    // silent writes zeros (nothing when adding), constant fills, else copies
    // or adds.
    void writeOutputs (Chain& outputChain, float* const* outputs, int start, int length, bool add) noexcept;

private:
    void findPorts (Chain& chain) noexcept;

    std::vector<Row> rows;
    // Per row, the bound port, or null when the row has none.
    std::vector<const ModuleOutputPorts::Port*> ports;
    bool portsFound = false;
};
