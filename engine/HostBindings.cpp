/*
 * Holds the table of host channel rows and resolves it, on demand, into two packed lists that the
 * slice copies walk. Editing a row only clears portsFound; the next copyInputs or writeOutputs
 * then calls findPorts with its own chain. Both lists share that flag and come from that one
 * chain, so an object serves a single chain.
 */
#include "engine/HostBindings.h"

#include "engine/Chain.h"
#include "engine/EngineConstants.h"
#include "engine/Module.h"

#include <stdexcept>
#include <string>

namespace
{
const ModuleOutputPorts::Port* findPort (Chain& chain, const HostBindings::Row& row) noexcept
{
    Module* const module = chain.getModule (row.moduleId);
    if (module == nullptr || row.output < 0 || row.output >= module->getOutputPorts().getCount())
        return nullptr;
    const ModuleOutputPorts::Port& port = module->getOutputPorts().getPort (row.output);
    return port.buffer != nullptr ? &port : nullptr;
}
} // namespace

void HostBindings::setCount (int n)
{
    const auto count = static_cast<std::size_t> (n < 0 ? 0 : n);
    // Everything that can throw is allocated before the first swap, so a failed allocation leaves
    // the old rows and lists intact. Each list gets one slot per row, the most findPorts can fill,
    // which lets it run without allocating.
    std::vector<Live> noInputs (count);
    std::vector<Live> noOutputs (count);
    std::vector<Row> (count).swap (rows);
    inputRows.swap (noInputs);
    outputRows.swap (noOutputs);
    numInputRows = 0;
    numOutputRows = 0;
    portsFound = false;
}

void HostBindings::bind (int channel, int moduleId, int output)
{
    if (channel < 0 || channel >= getCount())
        throw std::out_of_range ("No host channel " + std::to_string (channel) + " to bind");
    if (moduleId < 0 || moduleId > engine::maxModuleId || output < 0)
        throw std::out_of_range ("Cannot bind host channel " + std::to_string (channel) + " to module "
                                 + std::to_string (moduleId) + ", output " + std::to_string (output));
    rows[static_cast<std::size_t> (channel)].moduleId = moduleId;
    rows[static_cast<std::size_t> (channel)].output = output;
    portsFound = false;
}

void HostBindings::enable (int channel, bool enabled) noexcept
{
    if (channel >= 0 && channel < getCount())
    {
        rows[static_cast<std::size_t> (channel)].enabled = enabled;
        portsFound = false;
    }
}

void HostBindings::findPorts (Chain& chain) noexcept
{
    numInputRows = 0;
    numOutputRows = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const ModuleOutputPorts::Port* const port = findPort (chain, rows[i]);
        const Live row { port, port != nullptr ? port->buffer : nullptr, i, rows[i].enabled };
        // A disabled input row is still listed, so its buffer gets zeros; likewise an enabled
        // output row without a port is listed, so its channel is silenced.
        if (port != nullptr)
            inputRows[numInputRows++] = row;
        if (rows[i].enabled)
            outputRows[numOutputRows++] = row;
    }
    portsFound = true;
}
