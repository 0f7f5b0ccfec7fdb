#include "framework/core/midi/MIDIPresetLoaderThread.h"

#include "framework/core/util/FencedStore.h"
#include "framework/core/processor/PluginCore.h"

#include <juce_events/juce_events.h>

#include <cerrno>

MIDIPresetLoaderThread::MIDIPresetLoaderThread (PluginCore& owner)
    : juce::Thread ("midi-program-loader"),
      core (owner)
{
    sem_init (&wake, 0, 0);
    addListener (this);
}

MIDIPresetLoaderThread::~MIDIPresetLoaderThread()
{
    stopThread (-1);
    removeListener (this);
    sem_destroy (&wake);
}

void MIDIPresetLoaderThread::exitSignalSent()
{
    sem_post (&wake);
}

void MIDIPresetLoaderThread::queue (int program) noexcept
{
    storeFenced (loading, true);
    pendingProgram.store (program);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    sem_post (&wake);
}

void MIDIPresetLoaderThread::run()
{
    while (! threadShouldExit())
    {
        do
        {
            currentProgram = pendingProgram.exchange (-1);
            if (currentProgram >= 0 && ! threadShouldExit())
            {
                // A program queued just after the flag was last cleared
                // still finds the audio waiting while it loads.
                storeFenced (loading, true);

                // Bound to this thread, so a stop request ends the wait and
                // shutdown cannot deadlock with the message thread.
                const juce::MessageManagerLock lock (this);
                if (lock.lockWasGained())
                    core.loadMidiProgram();
            }
        } while (pendingProgram.load() != -1 && ! threadShouldExit());

        storeFenced (loading, false);
        while (sem_wait (&wake) != 0 && errno == EINTR)
            continue;
    }
}
