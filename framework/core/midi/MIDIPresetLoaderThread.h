#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

#include <semaphore.h>

class PluginCore;

// Applies the preset linked to a MIDI program change away from the audio
// thread, under the message-manager lock, while processing waits.
//
// Threads: the audio thread writes pendingProgram and loading (stores with
// full fences) and wakes the thread by posting the semaphore, which takes no
// lock and allocates nothing (juce::Thread::notify would lock a mutex). The
// thread exchanges pendingProgram, keeps loading raised while it loads, and
// clears it when nothing is left. currentProgram belongs to the loader
// thread and is read by the core under the message-manager lock.
class MIDIPresetLoaderThread : public juce::Thread, private juce::Thread::Listener
{
public:
    explicit MIDIPresetLoaderThread (PluginCore& core);
    ~MIDIPresetLoaderThread() override;

    void run() override;

    // Audio thread: notes the program; the last one noted wins.
    void queue (int program) noexcept;

    bool isLoading() const noexcept { return loading.load(); }
    int getCurrentProgram() const noexcept { return currentProgram; }

private:
    static_assert (std::atomic<bool>::is_always_lock_free, "read by the audio thread");
    static_assert (std::atomic<int>::is_always_lock_free, "written by the audio thread");

    // A stop request must end the wait for a program as well.
    void exitSignalSent() override;

    PluginCore& core;
    int currentProgram = 0;
    std::atomic<bool> loading { false };
    std::atomic<int> pendingProgram { -1 };
    sem_t wake;
};
