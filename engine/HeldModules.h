#pragma once

#include "engine/EngineConstants.h"
#include "engine/ModuleOutputPorts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class AudioEngineImpl;
class Chain;
class Module;

// Which of a chain's ordered modules sit out its slices while nothing
// changes them.
//
// A module may sit out when it keeps its outputs from slice to slice while
// they are constant (Module::getHoldsWhenConstant) and reads nothing outside
// its own chain. It does sit out once a slice has left its outputs constant
// (or filled, Module::filledOutputs) and every source it reads keeps its
// outputs too: a module held so, or one that must keep running but keeps
// its outputs (Module::keepsOutputs, an oscillator whose wave is unused), or
// at least the outputs read (Module::keepsOutput, a phasor's increment).
// Running it again would set the same flags and write the same sample into
// the same buffer, so the chain's next slices run only the other modules,
// whose readers find the held ports as they were. A control path whose
// parameters have settled then costs nothing per slice, however many
// modules it has. A held buffer must be the module's own: no other module
// may write it.
//
// A module whose slices change nothing (Module::idles: a host input whose
// samples the engine writes) sits out the same way, though its samples do
// change: its readers never take it as steady.
//
// A message to the chain, a reset, a new order, a new rate or a switch on
// or off releases every held module; the next slice runs them all and
// settles the hold afresh. After that, only the modules that may sit out
// but still run, reading steady sources, are looked at after each slice (a
// glide that has come to rest), and only when one of them could sit out is
// the hold worked out again.
//
// Owned by its chain; used on the audio thread, or on the thread that builds
// the patch before processing is enabled. Sized when modules are added, so
// that planning and settling never allocate.
class HeldModules
{
public:
    // Room for every output port of the chain.
    void reserve (std::size_t numPorts);

    // The chain has a new order: nothing is held, every module may run. A
    // chain with a loop holds nothing.
    void plan (const Chain& chain, const AudioEngineImpl& engine) noexcept;

    // Leaves the lists as they are, since the slice may be running them:
    // the chain runs its whole order from the next slice on.
    void release() noexcept
    {
        holding = false;
        settled = false;
    }
    bool isHolding() const noexcept { return holding; }

    // While holding: the modules a slice runs, in order, and the ports they write.
    Module* const* begin() const noexcept { return running.data(); }
    Module* const* end() const noexcept { return running.data() + numRunning; }
    void resetRunningPorts() noexcept;

    // After a slice: holds what the slice left settled, or, while holding,
    // looks again once a module that may sit out has come to rest. True when
    // the hold was worked out again. Inline: most slices find it standing
    // with nothing waiting.
    bool settle (const Chain& chain) noexcept
    {
        if (numCandidates == 0 || (settled && numWaiting == 0))
            return false;
        return settleAgain (chain);
    }

private:
    bool settleAgain (const Chain& chain) noexcept;
    bool maySitOut (const Chain& chain, const Module& module, const AudioEngineImpl& engine) const noexcept;
    // Every source of the module's inputs (of those its outputs follow, when
    // it keeps running) keeps its outputs.
    bool sourcesSteady (const Chain& chain, const Module& module, bool followedOnly) const noexcept;
    static bool outputsConstant (const Module& module) noexcept;
    std::uint32_t keptOutputs (const Chain& chain, const Module& module) const noexcept;
    bool anyWaitingReady (const Chain& chain) const noexcept;
    void holdSettled (const Chain& chain) noexcept;
    void listRunning (const Chain& chain) noexcept;

    // Per order index: may sit out while idle (Module::idles), and may
    // also be held once constant.
    std::array<bool, engine::maxModulesPerChain> mayIdle {};
    std::array<bool, engine::maxModulesPerChain> candidate {};
    std::array<bool, engine::maxModulesPerChain> held {};
    // Per output, one bit each: held, or running but keeping it.
    std::array<std::uint32_t, engine::maxModulesPerChain> steady {};
    static constexpr int maxOutputs = 32;
    static constexpr std::uint32_t allOutputs = ~0u;
    int orderSize = 0;
    // Of those that may sit out at all.
    int numCandidates = 0;

    std::array<Module*, engine::maxModulesPerChain> running {};
    int numRunning = 0;
    // The candidates among the running modules whose sources are steady.
    std::array<const Module*, engine::maxModulesPerChain> waiting {};
    int numWaiting = 0;
    std::vector<ModuleOutputPorts::Port*> runningPorts;
    bool holding = false;
    // The hold was worked out since the last release; until one of the
    // waiting modules is ready, it stands.
    bool settled = false;
};
