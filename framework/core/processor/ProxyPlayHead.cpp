/*
 * Converts between JUCE's flat position record, where each field has a value, and PositionInfo,
 * whose fields may be absent. readPosition fills a flat record from a play head, and getPosition
 * presents the stored one as a PositionInfo again.
 */
#include "framework/core/processor/ProxyPlayHead.h"

ProxyPlayHead::ProxyPlayHead()
{
    // Gives getPosition a usable answer before the first store: 120 BPM, 4/4, stopped at zero.
    stored.resetToDefault();
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ProxyPlayHead::getPosition() const
{
    return toPositionInfo (stored);
}

// Absence is lost on the way: a tempo the host left out was stored as 120 and comes back here as a
// set value.
juce::AudioPlayHead::PositionInfo ProxyPlayHead::toPositionInfo (const CurrentPositionInfo& info)
{
    PositionInfo position;
    position.setBpm (info.bpm);
    position.setTimeSignature (TimeSignature { info.timeSigNumerator, info.timeSigDenominator });
    position.setTimeInSamples (info.timeInSamples);
    position.setTimeInSeconds (info.timeInSeconds);
    position.setEditOriginTime (info.editOriginTime);
    position.setPpqPosition (info.ppqPosition);
    position.setPpqPositionOfLastBarStart (info.ppqPositionOfLastBarStart);
    position.setFrameRate (info.frameRate);
    position.setIsPlaying (info.isPlaying);
    position.setIsRecording (info.isRecording);
    position.setLoopPoints (LoopPoints { info.ppqLoopStart, info.ppqLoopEnd });
    position.setIsLooping (info.isLooping);
    return position;
}

bool ProxyPlayHead::readPosition (juce::AudioPlayHead& playHead, CurrentPositionInfo& info)
{
    // Must come first, because the fallbacks below read info's own fields; otherwise values from
    // an earlier call would survive. A host that reports only a PPQ position of 8.0 thus yields
    // 8.0 with 120 BPM and 4/4.
    info.resetToDefault();
    const auto position = playHead.getPosition();
    if (! position.hasValue())
        return false;

    if (const auto signature = position->getTimeSignature())
    {
        info.timeSigNumerator = signature->numerator;
        info.timeSigDenominator = signature->denominator;
    }
    // Start and end are taken as a pair; without loop points both stay at 0.
    if (const auto loop = position->getLoopPoints())
    {
        info.ppqLoopStart = loop->ppqStart;
        info.ppqLoopEnd = loop->ppqEnd;
    }
    info.bpm = position->getBpm().orFallback (info.bpm);
    info.timeInSamples = position->getTimeInSamples().orFallback (info.timeInSamples);
    info.timeInSeconds = position->getTimeInSeconds().orFallback (info.timeInSeconds);
    info.editOriginTime = position->getEditOriginTime().orFallback (info.editOriginTime);
    info.ppqPosition = position->getPpqPosition().orFallback (info.ppqPosition);
    info.ppqPositionOfLastBarStart =
        position->getPpqPositionOfLastBarStart().orFallback (info.ppqPositionOfLastBarStart);
    info.frameRate = position->getFrameRate().orFallback (info.frameRate);
    // These three are plain flags in PositionInfo, so they need no fallback.
    info.isPlaying = position->getIsPlaying();
    info.isRecording = position->getIsRecording();
    info.isLooping = position->getIsLooping();
    return true;
}
