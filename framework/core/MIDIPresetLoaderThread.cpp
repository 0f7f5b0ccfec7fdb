/*
 * Loads presets on a background thread that sleeps until queue hands it a program number, then
 * does the load under the message manager lock. There is one pending slot, with -1 for empty, so a
 * newer request replaces one not yet taken.
 */
#include "framework/core/MIDIPresetLoaderThread.h"

#include "framework/core/PluginCore.h"

#include <juce_events/juce_events.h>

MIDIPresetLoaderThread::MIDIPresetLoaderThread (PluginCore& owner)
    : juce::Thread ("midi-program-loader"), core (owner)
{
}

MIDIPresetLoaderThread::~MIDIPresetLoaderThread()
{
    stopThread (-1);
}

void MIDIPresetLoaderThread::queue (int program) noexcept
{
    loading.store (true);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    pendingProgram.store (program);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    notify();
}

void MIDIPresetLoaderThread::run()
{
    while (! threadShouldExit())
    {
        do
        {
            // Taking the number and leaving -1 is one atomic step, so a request that arrives
            // during a load is seen by the loop condition.
            currentProgram = pendingProgram.exchange (-1);
            if (currentProgram >= 0 && ! threadShouldExit())
            {
                // Bound to this thread, so a stop request ends the wait and
                // shutdown cannot deadlock with the message thread.
                const juce::MessageManagerLock lock (this);
                if (lock.lockWasGained())
                    core.loadMidiProgram();
            }
        } while (pendingProgram.load() != -1 && ! threadShouldExit());

        loading.store (false);
        std::atomic_thread_fence (std::memory_order_seq_cst);
        // Sleeps without a timeout until a notify, which a stop request also sends.
        wait (-1);
    }
}
