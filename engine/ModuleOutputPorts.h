#pragma once

#include "engine/EngineConstants.h"

#include <cstdint>
#include <cstring>
#include <memory>

class AudioEngineImpl;

// The output table of one module: per port a 256-float buffer (from the
// engine's pool, possibly shared with same-id modules of other chains, with
// a head before its start), the address of the module's write cursor, and
// the three flags that tell readers what the current slice holds.
class ModuleOutputPorts
{
public:
    // What a slice of a port holds, as its readers see it; kept together so
    // that an input takes all three in one copy. The fourth byte is always
    // false: the flags fill one 32-bit word, which a reader compares in one go.
    struct Flags
    {
        bool silent = true;
        bool constant = true;
        bool audioRate = false;
        bool spare = false;
    };
    static_assert (sizeof (Flags) == sizeof (std::uint32_t));

    // The flags as that word: one byte each, in the order above, each 0 or 1.
    static std::uint32_t wordOf (const Flags& flags) noexcept
    {
        std::uint32_t word;
        std::memcpy (&word, &flags, sizeof word);
        return word;
    }

    struct Port
    {
        float** cursor = nullptr;
        float* buffer = nullptr;
        Flags flags;
        float lastValue = 0.0f;
        // Where the cursor of a port that its module never binds lives, so
        // that every port has one and the slice's reset needs no test.
        float* unboundCursor = nullptr;
    };

    ModuleOutputPorts() = default;
    ~ModuleOutputPorts();

    ModuleOutputPorts (const ModuleOutputPorts&) = delete;
    ModuleOutputPorts& operator= (const ModuleOutputPorts&) = delete;

    // Returns false when a buffer could not be had; the ports obtained so far
    // stay in the table and are returned to the pool by release.
    bool allocate (int moduleId, int count, AudioEngineImpl* engine);
    void bind (int i, float** cursor) noexcept;
    void release() noexcept;

    static void resetForSlice (Port& port) noexcept
    {
        *port.cursor = port.buffer;
        port.flags = { false, false, false };
    }

    void markSilent (int i) noexcept { ports[i].flags = { true, true, false }; }
    void markConstant (int i) noexcept
    {
        ports[i].flags.constant = true;
        ports[i].flags.audioRate = false;
    }
    void markAudioRate (int i) noexcept { ports[i].flags.audioRate = true; }
    void setFlags (int i, Flags flags) noexcept { ports[i].flags = flags; }
    void skip (int i) noexcept { ++*ports[i].cursor; }
    void write (int i, float value) noexcept { *(*ports[i].cursor)++ = value; }
    void clear() noexcept;

    int getCount() const noexcept { return count; }
    Port& getPort (int i) noexcept { return ports[i]; }
    const Port& getPort (int i) const noexcept { return ports[i]; }
    bool isSilent (int i) const noexcept { return ports[i].flags.silent; }
    bool isConstant (int i) const noexcept { return ports[i].flags.constant; }
    bool isAudioRate (int i) const noexcept { return ports[i].flags.audioRate; }

    // Where a feedback reader starts: one float before the buffer, where
    // the port's last sample goes (the head the pool keeps for the port).
    // At sample i the reader then finds the sample written at i - 1, from
    // the first sample of the slice on.
    static float* feedbackStart (Port& port) noexcept
    {
        float* const head = port.buffer - 1;
        *head = port.lastValue;
        return head;
    }

    // After a feedback run: a port whose cursor moved keeps the sample just
    // before the cursor for the next slice's feedback readers, and its
    // cursor goes back to the start, where a chain that prepares again
    // finds it. Every port has a cursor from allocate on.
    static void finishFeedback (Port& port) noexcept
    {
        float* const cursor = *port.cursor;
        if (cursor != port.buffer)
        {
            port.lastValue = cursor[-1];
            *port.cursor = port.buffer;
        }
    }

private:
    std::unique_ptr<Port[]> ports;
    int count = 0;
    AudioEngineImpl* engine = nullptr;
    int moduleId = 0;
};
