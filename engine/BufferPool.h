#pragma once

#include <vector>

// The engine's output buffers (256 floats, 16-byte aligned, zeroed when made).
// Each buffer has a head of `headLength` floats before its start, which is
// the port's own: a feedback reader finds the port's last sample at
// buffer[-1].
// Modules with the same id share the buffer of the same output index in every
// chain, unless the (id, output) pair was made private before the modules were
// added. Changed only while the patch is built or torn down; isShared is also
// read on the audio thread, when a chain is ordered.
class BufferPool
{
public:
    BufferPool() = default;
    ~BufferPool();

    BufferPool (const BufferPool&) = delete;
    BufferPool& operator= (const BufferPool&) = delete;

    static constexpr int headLength = 4; // keeps the buffer's start aligned

    // Null when the aligned allocation fails; nothing is added then.
    float* acquire (int moduleId, int output);
    void release (int moduleId, int output, float* buffer) noexcept;
    void makePrivate (int moduleId, int output);
    bool isPrivate (int moduleId, int output) const noexcept;
    // True when more than one port writes the buffer.
    bool isShared (const float* buffer) const noexcept;
    int getNumBuffers() const noexcept { return static_cast<int> (entries.size()); }

private:
    struct Entry
    {
        int moduleId;
        int output;
        float* buffer;
        int users;
    };

    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> privateOutputs;
};
