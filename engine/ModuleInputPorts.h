#pragma once

#include "engine/EngineConstants.h"
#include "engine/ModuleOutputPorts.h"

#include <cstdint>
#include <memory>

class AudioEngineImpl;
class Chain;
class Module;

// The input table of one module: per row the address of the module's read
// pointer, the source it is connected to, and the flags the reader sees for
// the current slice. The engine points every read pointer once per slice.
class ModuleInputPorts
{
public:
    struct Source
    {
        int chain = engine::unconnectedChain;
        int module = 0;
        int output = 0;
    };

    struct Row
    {
        const float** readPointer = nullptr;
        Source source;
        Module* resolvedModule = nullptr;
        // Where the flags and samples come from each slice, found when the
        // patch changes: the source's port, or a silent one for an input
        // that reads nothing. A feedback row reads its source's last sample.
        const ModuleOutputPorts::Port* port = nullptr;
        // What the reader sees: the source port's own flags, which its
        // prepare has set before the reader's, or fixed ones.
        const ModuleOutputPorts::Flags* flags = nullptr;
        bool feedback = false;
    };

    ModuleInputPorts() = default;

    ModuleInputPorts (const ModuleInputPorts&) = delete;
    ModuleInputPorts& operator= (const ModuleInputPorts&) = delete;

    void allocate (AudioEngineImpl* engine, int count);
    void bind (int i, const float** readPointer) noexcept;
    void setSource (int i, int chain, int module, int output) noexcept;
    Source getSource (int i) const noexcept { return rows[i].source; }
    bool isConnected (int i) const noexcept { return rows[i].source.chain != engine::unconnectedChain; }
    void markForResolve() noexcept { needsResolve = true; }
    bool needsResolving() const noexcept { return needsResolve; }

    // Points every read pointer at its source's slice; runs for every module
    // in every slice, so the sources are looked up only after a change and
    // the rows that read something are listed then.
    void resolve (bool feedbackAllowed, int orderIndex, int chainIndex) noexcept
    {
        if (needsResolve)
            resolveSources (feedbackAllowed, orderIndex, chainIndex);
        pointPlainReads();
        for (const FeedbackBinding *binding = feedbackBindings.get(), *end = feedbackEnd; binding != end; ++binding)
            *binding->readPointer = ModuleOutputPorts::feedbackStart (*binding->port);
    }
    // resolve for a module of a chain without a loop: none of its rows
    // reads a last sample, so the slice skips that list.
    void resolveOffLoop (int orderIndex, int chainIndex) noexcept
    {
        if (needsResolve)
            resolveSources (false, orderIndex, chainIndex);
        pointPlainReads();
    }

    // The flags the first n inputs see this slice, in one key: input k's
    // flags at bit k of each byte of their word; above them, how often the
    // sources were looked up. The same key in two slices means the same
    // flags from the same connections and loop, so a module may keep what
    // its prepare decided from them (PreparedFlags).
    template <int n>
    std::uint64_t flagsKey() const noexcept
    {
        static_assert (n >= 1 && n <= 8, "one bit per input in each byte of the flags");
        std::uint64_t key = static_cast<std::uint64_t> (lookups) << 32;
        for (int i = 0; i < n; ++i)
            key |= static_cast<std::uint64_t> (ModuleOutputPorts::wordOf (*rows[i].flags)) << i;
        return key;
    }

    // A bound row's read pointer beside the port it reads; a feedback row
    // also keeps the port's last sample in the head before its buffer.
    struct PlainBinding
    {
        const float** readPointer;
        const ModuleOutputPorts::Port* port;
    };
    struct FeedbackBinding
    {
        const float** readPointer;
        ModuleOutputPorts::Port* port;
    };
    // The bound rows as the sources were last looked up.
    const PlainBinding* beginPlainReads() const noexcept { return plainBindings.get(); }
    const PlainBinding* endPlainReads() const noexcept { return plainEnd; }
    const FeedbackBinding* beginFeedbackReads() const noexcept { return feedbackBindings.get(); }
    const FeedbackBinding* endFeedbackReads() const noexcept { return feedbackEnd; }
    // Where a plain read starts this slice.
    const float* startOf (const PlainBinding& binding) const noexcept
    {
        return binding.port->flags.silent ? zeroBuffer : binding.port->buffer;
    }

    int getCount() const noexcept { return count; }
    const Row& getRow (int i) const noexcept { return rows[i]; }
    bool isSilent (int i) const noexcept { return rows[i].flags->silent; }
    bool isConstant (int i) const noexcept { return rows[i].flags->constant; }
    bool isAudioRate (int i) const noexcept { return rows[i].flags->audioRate; }
    // How far a reader moves per sample: 0 for a constant input, else 1.
    int stride (int i) const noexcept { return rows[i].flags->constant ? 0 : 1; }

private:
    void pointPlainReads() noexcept
    {
        for (const PlainBinding *binding = plainBindings.get(), *end = plainEnd; binding != end; ++binding)
            *binding->readPointer = startOf (*binding);
    }
    void resolveSources (bool feedbackAllowed, int orderIndex, int chainIndex) noexcept;
    void resolveSource (Row& row, bool feedbackAllowed, int orderIndex, int chainIndex) noexcept;

    std::unique_ptr<Row[]> rows;
    // The bound rows, those that read a source's slice and those that read
    // its last sample; listed with the sources.
    std::unique_ptr<PlainBinding[]> plainBindings;
    std::unique_ptr<FeedbackBinding[]> feedbackBindings;
    // Where each list ends: a slice reads two pointers, not two counts to
    // scale.
    const PlainBinding* plainEnd = nullptr;
    const FeedbackBinding* feedbackEnd = nullptr;
    int count = 0;
    AudioEngineImpl* engine = nullptr;
    const float* zeroBuffer = nullptr;
    bool needsResolve = true;
    std::uint32_t lookups = 0;
};
