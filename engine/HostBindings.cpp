#include "engine/HostBindings.h"

#include "engine/Chain.h"
#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"
#include "engine/Module.h"

#include <cstring>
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
    std::vector<const ModuleOutputPorts::Port*> noPorts (count);
    std::vector<Row> (count).swap (rows);
    ports.swap (noPorts);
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
        rows[static_cast<std::size_t> (channel)].enabled = enabled;
}

void HostBindings::findPorts (Chain& chain) noexcept
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        ports[i] = findPort (chain, rows[i]);
    portsFound = true;
}

void HostBindings::copyInputs (Chain& globalChain, const float* const* inputs, int start, int length) noexcept
{
    if (! portsFound)
        findPorts (globalChain);
    const auto bytes = sizeof (float) * static_cast<std::size_t> (length);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const ModuleOutputPorts::Port* const port = ports[i];
        if (port == nullptr)
            continue;
        const float* source = (rows[i].enabled && inputs != nullptr) ? inputs[i] : nullptr;
        if (source != nullptr)
            std::memcpy (port->buffer, source + start, bytes);
        else
            fillFloats (port->buffer, 0.0f, static_cast<std::size_t> (length));
    }
}

void HostBindings::writeOutputs (Chain& outputChain, float* const* outputs, int start, int length, bool add) noexcept
{
    if (! portsFound)
        findPorts (outputChain);
    const auto frames = static_cast<std::size_t> (length);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (! rows[i].enabled || outputs == nullptr || outputs[i] == nullptr)
            continue;
        const ModuleOutputPorts::Port* const port = ports[i];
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
