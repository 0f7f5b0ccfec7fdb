/*
 * Completes the host's position with a default tempo and time signature, shifts it to the chunk's
 * start, and passes it to the engine. The proxy is stored last, because the stall test needs the
 * state from before this chunk.
 */
#include "framework/core/processor/ChunkTransport.h"

#include "engine/AudioEngine.h"

void ChunkTransport::apply (juce::AudioPlayHead& hostPlayHead, ProxyPlayHead& proxy, AudioEngine& engine,
                            int chunkStart, int chunkLength, float sampleRate) noexcept
{
    juce::AudioPlayHead::CurrentPositionInfo info;
    const auto ok = ProxyPlayHead::readPosition (hostPlayHead, info);

    if (info.bpm <= 0.0)
        info.bpm = 120.0;
    if (info.timeSigNumerator == 0)
        info.timeSigNumerator = 4;
    if (info.timeSigDenominator == 0)
        info.timeSigDenominator = 4;

    if (ok && info.isPlaying)
        advance (info, chunkStart, sampleRate);

    // Compared after the chunk offset is added, so two chunks of one block do not pass for a
    // repeated position.
    const auto stalled = ok && info.isPlaying && proxy.getStored().isPlaying && info.ppqPosition == lastPpqPosition;
    lastPpqPosition = info.ppqPosition;

    engine.setTempo (static_cast<float> (info.bpm));
    engine.setPlayState (info.isPlaying, info.isRecording);
    engine.setTimeSignature (info.timeSigNumerator, info.timeSigDenominator);
    if (info.isPlaying && info.isLooping)
        engine.setLoop (true, info.ppqLoopStart, info.ppqLoopEnd);
    else
        engine.setLoop (false, 0.0, 0.0);

    if (stalled)
    {
        // With 256-sample chunks at one repeated position, the second moves on by 256 samples and
        // the third by 512.
        advance (info, samplesAtSamePosition, sampleRate);
        samplesAtSamePosition += chunkLength;
    }
    else
    {
        samplesAtSamePosition = chunkLength;
    }

    engine.setPpqPosition (info.ppqPosition);

    if (ok)
        proxy.store (info);
}

void ChunkTransport::advance (juce::AudioPlayHead::CurrentPositionInfo& info, int samples, float sampleRate) noexcept
{
    const auto before = info.ppqPosition;
    const auto seconds = samples / static_cast<double> (sampleRate);
    info.timeInSamples += samples;
    info.timeInSeconds += seconds;
    info.ppqPosition += seconds * info.bpm / 60.0;

    // At 120 bpm, 480 samples at 48000 Hz add 0.02 quarter notes: in a loop from 0 to 4, 3.99
    // becomes 4.01 and wraps to 0.01.
    if (info.isLooping && info.ppqLoopEnd > before && info.ppqPosition >= info.ppqLoopEnd)
        info.ppqPosition -= info.ppqLoopEnd - info.ppqLoopStart;
}
