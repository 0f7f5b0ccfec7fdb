#include "engine/HostBindings.h"

#include "engine/Chain.h"
#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"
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
    std::vector<Row> (static_cast<std::size_t> (n < 0 ? 0 : n)).swap (rows);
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
}

void HostBindings::enable (int channel, bool enabled) noexcept
{
    if (channel >= 0 && channel < getCount())
        rows[static_cast<std::size_t> (channel)].enabled = enabled;
}

void HostBindings::copyInputs (Chain& globalChain, const float* const* inputs, int start, int length) const noexcept
{
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const ModuleOutputPorts::Port* port = findPort (globalChain, rows[i]);
        if (port == nullptr)
            continue;
        const float* source = (rows[i].enabled && inputs != nullptr) ? inputs[i] : nullptr;
        if (source != nullptr)
            copyBytesFast (port->buffer, source + start, sizeof (float) * static_cast<std::size_t> (length));
        else
            fillFloats (port->buffer, 0.0f, static_cast<std::size_t> (length));
    }
}

void HostBindings::writeOutputs (Chain& outputChain, float* const* outputs, int start, int length,
                                 bool add) const noexcept
{
    const auto frames = static_cast<std::size_t> (length);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (! rows[i].enabled || outputs == nullptr || outputs[i] == nullptr)
            continue;
        const ModuleOutputPorts::Port* port = findPort (outputChain, rows[i]);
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
            copyBytesFast (destination, port->buffer, sizeof (float) * frames);
        }
    }
}
