#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The processor's record of the transport position of the previous chunk,
// offered as a play head of its own.
//
// Threads: written by the audio thread in processBlock; read by the audio
// thread too. Nothing else touches the stored record.
class ProxyPlayHead : public juce::AudioPlayHead
{
public:
    ProxyPlayHead();

    juce::Optional<PositionInfo> getPosition() const override;
    bool canControlTransport() override { return false; }

    const CurrentPositionInfo& getStored() const noexcept { return stored; }
    void store (const CurrentPositionInfo& info) noexcept { stored = info; }

    // Reads a play head's position into JUCE's flat record; false when the
    // host gives no position, leaving info at JUCE's defaults.
    static bool readPosition (juce::AudioPlayHead& playHead, CurrentPositionInfo& info);

    // JUCE's flat record as a position in which every field is set.
    static PositionInfo toPositionInfo (const CurrentPositionInfo& info);

private:
    CurrentPositionInfo stored;
};
