/*
 * Renders audio blocks through JUCE's processor player while keeping the musical position that the
 * processor reads as its play head. Each block first takes over the device's transport if there is
 * one, then applies the queued commands, renders, and only then moves the position on, so the
 * processor sees the position of the block's start. The quarter-note position is the master value;
 * samples and seconds are recomputed from it. Setters for other threads go through a fixed ring,
 * while the immediate ones write the record directly.
 */
#include "standalone/Player.h"

#include "framework/core/processor/ProxyPlayHead.h"

#include <cmath>
#include <limits>

Player::Player()
{
    position.bpm = 120.0;
    position.timeSigNumerator = 4;
    position.timeSigDenominator = 4;
    position.timeInSamples = 0;
    position.timeInSeconds = 0.0;
    position.editOriginTime = 0.0;
    position.ppqPosition = 0.0;
    position.ppqPositionOfLastBarStart = 0.0;
    position.frameRate = FrameRateType::fps24;
    // The transport runs from the first block, until a command or the device's transport says
    // otherwise.
    position.isPlaying = true;
    position.isRecording = false;
    position.ppqLoopStart = 0.0;
    position.ppqLoopEnd = 16.0;
    position.isLooping = false;
}

bool Player::setPlaying (bool shouldPlay)
{
    return post (CommandKind::playing, shouldPlay ? 1.0 : 0.0);
}

bool Player::setTempo (double bpm)
{
    // The finite check keeps NaN and infinity out of the position arithmetic, where they would
    // spread from block to block.
    return std::isfinite (bpm) && bpm > 0.0 && post (CommandKind::tempo, bpm);
}

bool Player::setTimeSignature (int numerator, int denominator)
{
    return numerator > 0 && denominator > 0 && post (CommandKind::timeSignature, numerator, denominator);
}

bool Player::setPpqPosition (double ppqPosition)
{
    return std::isfinite (ppqPosition) && post (CommandKind::ppqPosition, ppqPosition);
}

bool Player::setLooping (bool shouldLoop)
{
    return post (CommandKind::looping, shouldLoop ? 1.0 : 0.0);
}

bool Player::setLoopRange (double startPpq, double endPpq)
{
    return std::isfinite (startPpq) && std::isfinite (endPpq) && post (CommandKind::loopRange, startPpq, endPpq);
}

bool Player::post (CommandKind kind, double first, double second)
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // One slot of the fifo stays free to tell full from empty, so at most 31 commands wait; the
    // next is refused, not blocked on.
    commandFifo.prepareToWrite (1, start1, size1, start2, size2);
    if (size1 + size2 == 0)
        return false;

    // A single record lies wholly in one of the two regions, whichever is not empty. It is stored
    // before finishedWrite(), which is what makes it visible to the reader.
    commands[static_cast<size_t> (size1 > 0 ? start1 : start2)] = Command { kind, first, second };
    commandFifo.finishedWrite (1);
    return true;
}

void Player::setPlayingNow (bool shouldPlay) noexcept
{
    position.isPlaying = shouldPlay;
}
void Player::setTempoNow (double bpm) noexcept
{
    position.bpm = bpm;
}

void Player::changeTempoAt (double bpm, int samples) noexcept
{
    if (inCallback && sampleRate > 0.0)
    {
        // At 48000 Hz and 120 bpm, a change to 60 after 256 samples of a 512-sample block records
        // 256 * 120 / 2880000 = 0.01067 quarter notes. The remaining 256 samples add 0.00533 at
        // the new tempo in advance(), 0.016 in all. Outside a block only the tempo changes.
        samplesAtOldTempo += samples;
        quarterNotesAtOldTempo += samples * position.bpm / (sampleRate * 60.0);
    }
    position.bpm = bpm;
}

void Player::setPpqPositionNow (double ppqPosition) noexcept
{
    position.ppqPosition = ppqPosition;
    recomputeTimes();
}

void Player::setTimeSignatureNow (int numerator, int denominator) noexcept
{
    position.timeSigNumerator = numerator;
    position.timeSigDenominator = denominator;
}

void Player::setLastBarStartNow (double ppqPosition) noexcept
{
    position.ppqPositionOfLastBarStart = ppqPosition;
}
void Player::setLoopingNow (bool shouldLoop) noexcept
{
    position.isLooping = shouldLoop;
}

void Player::setLoopRangeNow (double startPpq, double endPpq) noexcept
{
    position.ppqLoopStart = startPpq;
    position.ppqLoopEnd = endPpq;
}

void Player::recomputeTimes() noexcept
{
    // Without a tempo or a sample rate there is no time to a position; the
    // times then stay at the start rather than turning endless.
    auto samples = 0.0;
    // Position 4 at 120 bpm is 2 seconds, or 96000 samples at 48000 Hz.
    if (position.bpm > 0.0 && sampleRate > 0.0)
        samples = std::trunc (position.ppqPosition * 60.0 / position.bpm * sampleRate);

    constexpr auto limit = static_cast<double> (std::numeric_limits<juce::int64>::max());
    // Written as a negation so that NaN fails it too. The limit rounds up to 2^63 as a double, so
    // the strict comparison keeps the cast below in range.
    if (! (std::abs (samples) < limit))
        samples = 0.0;

    position.timeInSamples = static_cast<juce::int64> (samples);
    // Derived from the truncated sample count, so both times name the same sample.
    position.timeInSeconds = sampleRate > 0.0 ? static_cast<double> (position.timeInSamples) / sampleRate : 0.0;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Player::getPosition() const
{
    return ProxyPlayHead::toPositionInfo (position);
}

void Player::audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                               float* const* outputChannelData, int numOutputChannels, int numSamples,
                                               const juce::AudioIODeviceCallbackContext& context)
{
    followDeviceTransport();
    // Applied after the device's transport, so a command wins for this block; a transport still
    // available sets tempo, play state and position again in the next.
    applyCommands();

    // Cleared before rendering, since advance() takes these counts to belong to this block alone.
    samplesAtOldTempo = 0;
    quarterNotesAtOldTempo = 0.0;
    inCallback = true;
    juce::AudioProcessorPlayer::audioDeviceIOCallbackWithContext (inputChannelData, numInputChannels, outputChannelData,
                                                                  numOutputChannels, numSamples, context);
    inCallback = false;

    advance (numSamples);
    recomputeTimes();
    publishedTempo.store (position.bpm, std::memory_order_relaxed);
}

void Player::audioDeviceAboutToStart (juce::AudioIODevice* newDevice)
{
    device = newDevice;
    juce::AudioProcessorPlayer::audioDeviceAboutToStart (newDevice);
    sampleRate = newDevice->getCurrentSampleRate();
    // The musical position is kept while its times change with the rate: position 4 at 120 bpm is
    // 88200 samples at 44100 Hz but 96000 at 48000 Hz.
    recomputeTimes();
}

void Player::audioDeviceStopped()
{
    // The pointer is borrowed, so it is dropped here; no transport is asked for until a device
    // starts again.
    device = nullptr;
    juce::AudioProcessorPlayer::audioDeviceStopped();
}

void Player::followDeviceTransport() noexcept
{
    // When the transport disappears, the last values taken from it stay, and the player runs on
    // from there by itself.
    if (device == nullptr || ! device->isTransportAvailable())
        return;

    position.bpm = device->getTransportBpm();
    position.isPlaying = device->isTransportPlaying();
    position.ppqPosition = device->getTransportPpqPosition();
    recomputeTimes();
}

void Player::applyCommands() noexcept
{
    // Counted once: commands posted while these are applied wait for the next block.
    const auto ready = commandFifo.getNumReady();
    if (ready == 0)
        return;

    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // Four commands starting at slot 30 of 32 come as slots 30 and 31, then 0 and 1, so reading
    // the first region before the second keeps the order posted.
    commandFifo.prepareToRead (ready, start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        apply (commands[static_cast<size_t> (start1 + i)]);
    for (int i = 0; i < size2; ++i)
        apply (commands[static_cast<size_t> (start2 + i)]);
    // The slots are given back only after use, so the writer cannot overwrite a command still
    // being applied.
    commandFifo.finishedRead (size1 + size2);
}

void Player::apply (const Command& command) noexcept
{
    switch (command.kind)
    {
        case CommandKind::playing: setPlayingNow (command.first != 0.0); break;
        case CommandKind::tempo: setTempoNow (command.first); break;
        case CommandKind::timeSignature:
            setTimeSignatureNow (static_cast<int> (command.first), static_cast<int> (command.second));
            break;
        case CommandKind::ppqPosition: setPpqPositionNow (command.first); break;
        case CommandKind::looping: setLoopingNow (command.first != 0.0); break;
        case CommandKind::loopRange: setLoopRangeNow (command.first, command.second); break;
    }
}

void Player::advance (int numSamples) noexcept
{
    // The part of the block before any tempo change was already counted in quarter notes, so only
    // the remaining samples are converted at the current tempo.
    if (sampleRate > 0.0 && position.isPlaying)
        position.ppqPosition +=
            quarterNotesAtOldTempo + (numSamples - samplesAtOldTempo) * position.bpm / (sampleRate * 60.0);

    // A loop without length has nothing to wrap back to.
    const auto loopLength = position.ppqLoopEnd - position.ppqLoopStart;
    // With a loop from 0 to 16, position 16.01 wraps to 0.01. Only the first quarter note past the
    // end wraps, so a position set to 20 plays on beyond the loop. A loop that starts below zero
    // is held at 0: from -2 to 2, position 2.5 would give -1.5.
    if (position.isLooping && loopLength > 0.0 && position.ppqPosition >= position.ppqLoopEnd
        && position.ppqPosition < position.ppqLoopEnd + 1.0)
        position.ppqPosition = std::max (0.0, position.ppqPosition - loopLength);
}
