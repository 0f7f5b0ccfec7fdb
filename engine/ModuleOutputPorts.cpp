/*
 * Takes one pool buffer per output port from the engine, ties each port to a write cursor and
 * hands the buffers back on release. allocate comes first, since bind and clear index the table it
 * builds; bind then swaps a port's own cursor for the module's.
 */
#include "engine/ModuleOutputPorts.h"

#include "engine/AudioEngineImpl.h"
#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"

ModuleOutputPorts::~ModuleOutputPorts()
{
    release();
}

bool ModuleOutputPorts::allocate (int id, int n, AudioEngineImpl* owner)
{
    // Runs before engine and moduleId change, because the old buffers go back under the old
    // values.
    release();
    engine = owner;
    moduleId = id;
    ports.reset (new Port[static_cast<std::size_t> (n > 0 ? n : 0)]);
    count = n > 0 ? n : 0;
    for (int i = 0; i < count; ++i)
    {
        ports[i].cursor = &ports[i].unboundCursor;
        ports[i].buffer = engine->acquireBuffer (moduleId, i);
        if (ports[i].buffer == nullptr)
            return false;
    }
    return true;
}

void ModuleOutputPorts::bind (int i, float** cursor) noexcept
{
    ports[i].cursor = cursor;
    ports[i].lastValue = 0.0f;
    *cursor = ports[i].buffer;
}

void ModuleOutputPorts::release() noexcept
{
    for (int i = 0; i < count; ++i)
        if (ports[i].buffer != nullptr && engine != nullptr)
            engine->releaseBuffer (moduleId, i, ports[i].buffer);
    ports.reset();
    count = 0;
}

void ModuleOutputPorts::clear() noexcept
{
    for (int i = 0; i < count; ++i)
    {
        fillFloats (ports[i].buffer, 0.0f, engine::maxSliceLength);
        ports[i].lastValue = 0.0f;
    }
}
