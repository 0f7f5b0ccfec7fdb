/*
 * Hands out zeroed output buffers and counts their users. acquire joins an existing entry or
 * allocates a new one, release frees the memory with its last user, and the destructor frees what
 * remains. Entries hold the address past the head, so both frees step back by headLength to reach
 * the allocated block.
 */
#include "engine/BufferPool.h"

#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"

#include <algorithm>

BufferPool::~BufferPool()
{
    for (const Entry& entry : entries)
        freeAligned (entry.buffer - headLength);
}

float* BufferPool::acquire (int moduleId, int output)
{
    if (! isPrivate (moduleId, output))
    {
        const auto shared =
            std::find_if (entries.begin(), entries.end(),
                          [&] (const Entry& entry) { return entry.moduleId == moduleId && entry.output == output; });
        if (shared != entries.end())
        {
            ++shared->users;
            return shared->buffer;
        }
    }

    // Growing the list first means a throw here leaks no buffer, and push_back below need not
    // reallocate.
    entries.reserve (entries.size() + 1);
    auto* const memory = static_cast<float*> (allocateAligned (sizeof (float) * (headLength + engine::maxSliceLength)));
    if (memory == nullptr)
        return nullptr;
    // The head is cleared too, so buffer[-1] reads 0 before anything is written.
    fillFloats (memory, 0.0f, headLength + engine::maxSliceLength);
    float* const buffer = memory + headLength;
    entries.push_back ({ moduleId, output, buffer, 1 });
    return buffer;
}

void BufferPool::release (int, int, float* buffer) noexcept
{
    // Matched by address, because private ports can leave several entries with the same id and
    // output.
    const auto found =
        std::find_if (entries.begin(), entries.end(), [&] (const Entry& entry) { return entry.buffer == buffer; });
    if (found == entries.end())
        return;
    // After two acquires of a shared pair users is 2: the first release keeps the buffer, the
    // second frees it.
    if (--found->users == 0)
    {
        freeAligned (found->buffer - headLength);
        entries.erase (found);
    }
}

void BufferPool::makePrivate (int moduleId, int output)
{
    if (! isPrivate (moduleId, output))
        privateOutputs.emplace_back (moduleId, output);
}

bool BufferPool::isPrivate (int moduleId, int output) const noexcept
{
    return std::find (privateOutputs.begin(), privateOutputs.end(), std::make_pair (moduleId, output))
           != privateOutputs.end();
}

bool BufferPool::isShared (const float* buffer) const noexcept
{
    const auto found =
        std::find_if (entries.begin(), entries.end(), [&] (const Entry& entry) { return entry.buffer == buffer; });
    return found != entries.end() && found->users > 1;
}
