#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <cstdint>

// The standalone program's audio callback and play head. It runs the
// processor block by block through JUCE's processor player, and keeps a
// transport of its own (tempo, time signature, play state, loop, position)
// that advances with the audio; while the audio device offers a transport
// (a JACK server with a timebase master) it follows that one instead.
//
// Threads: the position record, the sample rate and the per-block counters
// belong to the audio thread. The device pointer and the sample rate are
// also set in audioDeviceAboutToStart and audioDeviceStopped, which JUCE
// calls while this callback does not run. Other threads change the
// transport only through the command queue: a single-writer, single-reader
// ring of fixed records whose writer is one thread (the message thread) and
// whose reader is the audio callback. The tempo is published for other
// threads after every block. MIDI input arrives on JUCE's MIDI thread and
// is collected by the base class.
class Player : public juce::AudioProcessorPlayer, public juce::AudioPlayHead
{
public:
    static constexpr int commandQueueSize = 32;

    Player();

    // Posted to the audio thread, which applies them in order at the start
    // of its next block. False when the command is dropped: the queue is
    // full, or the value is no tempo, position or time signature at all.
    bool setPlaying (bool shouldPlay);
    bool setTempo (double bpm);
    bool setTimeSignature (int numerator, int denominator);
    bool setPpqPosition (double ppqPosition);
    bool setLooping (bool shouldLoop);
    bool setLoopRange (double startPpq, double endPpq);

    // The tempo as of the end of the last block, for any thread.
    double getTempo() const noexcept { return publishedTempo.load (std::memory_order_relaxed); }

    // Immediate changes, for code that runs inside the audio callback.
    void setPlayingNow (bool shouldPlay) noexcept;
    void setTempoNow (double bpm) noexcept;
    // Sets the tempo from a point inside the block being rendered: samples
    // counts from the block start or from the previous such change, and the
    // position advances at the old tempo up to there.
    void changeTempoAt (double bpm, int samples) noexcept;
    void setPpqPositionNow (double ppqPosition) noexcept;
    void setTimeSignatureNow (int numerator, int denominator) noexcept;
    void setLastBarStartNow (double ppqPosition) noexcept;
    void setLoopingNow (bool shouldLoop) noexcept;
    void setLoopRangeNow (double startPpq, double endPpq) noexcept;
    void recomputeTimes() noexcept;

    // The transport record, on the audio thread.
    const CurrentPositionInfo& getPositionRecord() const noexcept { return position; }

    juce::Optional<PositionInfo> getPosition() const override;

    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

private:
    enum class CommandKind : std::int32_t
    {
        playing = 0,
        tempo = 1,
        timeSignature = 2,
        ppqPosition = 3,
        looping = 4,
        loopRange = 5
    };

    struct Command
    {
        CommandKind kind = CommandKind::playing;
        double first = 0.0;
        double second = 0.0;
    };

    static_assert (std::atomic<double>::is_always_lock_free, "the tempo is read by other threads");

    bool post (CommandKind kind, double first, double second = 0.0);
    void apply (const Command& command) noexcept;
    void applyCommands() noexcept;
    void followDeviceTransport() noexcept;
    void advance (int numSamples) noexcept;

    double sampleRate = 44100.0;
    CurrentPositionInfo position;
    juce::AudioIODevice* device = nullptr;
    juce::AbstractFifo commandFifo { commandQueueSize };
    std::array<Command, commandQueueSize> commands {};
    bool inCallback = false;
    int samplesAtOldTempo = 0;
    double quarterNotesAtOldTempo = 0.0;
    std::atomic<double> publishedTempo { 120.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Player)
};
