/*
 * Hands out a stored playback position and, in the other direction, flattens a play head's
 * optional fields into a plain struct. getPosition returns a value even before a position has been
 * stored, because the constructor fills in defaults. readPosition writes only to the struct passed
 * in and reports whether the play head had a position at all.
 */
#include "framework/core/ProxyPlayHead.h"

ProxyPlayHead::ProxyPlayHead()
{
    stored.resetToDefault();
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ProxyPlayHead::getPosition() const
{
    PositionInfo position;
    position.setBpm (stored.bpm);
    position.setTimeSignature (TimeSignature { stored.timeSigNumerator, stored.timeSigDenominator });
    position.setTimeInSamples (stored.timeInSamples);
    position.setTimeInSeconds (stored.timeInSeconds);
    position.setEditOriginTime (stored.editOriginTime);
    position.setPpqPosition (stored.ppqPosition);
    position.setPpqPositionOfLastBarStart (stored.ppqPositionOfLastBarStart);
    position.setFrameRate (stored.frameRate);
    position.setIsPlaying (stored.isPlaying);
    position.setIsRecording (stored.isRecording);
    position.setLoopPoints (LoopPoints { stored.ppqLoopStart, stored.ppqLoopEnd });
    position.setIsLooping (stored.isLooping);
    return position;
}

bool ProxyPlayHead::readPosition (juce::AudioPlayHead& playHead, CurrentPositionInfo& info)
{
    // Defaults go in first because they stay for whatever the play head leaves out; on a false
    // return, info holds just them.
    info.resetToDefault();
    const auto position = playHead.getPosition();
    if (! position.hasValue())
        return false;

    if (const auto signature = position->getTimeSignature())
    {
        info.timeSigNumerator = signature->numerator;
        info.timeSigDenominator = signature->denominator;
    }
    if (const auto loop = position->getLoopPoints())
    {
        info.ppqLoopStart = loop->ppqStart;
        info.ppqLoopEnd = loop->ppqEnd;
    }
    // A missing field falls back to the default set above: a play head that reports only a tempo
    // of 140 gives 140 here and leaves the time signature at 4/4.
    info.bpm = position->getBpm().orFallback (info.bpm);
    info.timeInSamples = position->getTimeInSamples().orFallback (info.timeInSamples);
    info.timeInSeconds = position->getTimeInSeconds().orFallback (info.timeInSeconds);
    info.editOriginTime = position->getEditOriginTime().orFallback (info.editOriginTime);
    info.ppqPosition = position->getPpqPosition().orFallback (info.ppqPosition);
    info.ppqPositionOfLastBarStart = position->getPpqPositionOfLastBarStart().orFallback (info.ppqPositionOfLastBarStart);
    info.frameRate = position->getFrameRate().orFallback (info.frameRate);
    // These three are plain flags without an empty state, so they need no fallback.
    info.isPlaying = position->getIsPlaying();
    info.isRecording = position->getIsRecording();
    info.isLooping = position->getIsLooping();
    return true;
}
