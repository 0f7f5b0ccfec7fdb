/*
 * Builds messages with kind and payload filled in but no destination. Apart from the connect
 * maker, which writes its four fields itself, the makers go through small helpers that set one
 * payload field and leave the rest at the defaults. The chain therefore stays unaddressed and the
 * sample offset 0 until the caller sets them on the returned copy.
 */
#include "engine/EngineMessage.h"

namespace
{
// The integer payload stays 0, so reading such a message through getIntValue or getBoolValue gives
// 0 or false, whatever the float holds.
EngineMessage withFloat (EngineMessage::Kind kind, float value) noexcept
{
    EngineMessage message (kind);
    message.floatValue = value;
    return message;
}

EngineMessage withInt (EngineMessage::Kind kind, int value) noexcept
{
    EngineMessage message (kind);
    message.intValue = value;
    return message;
}

// Flags have no field of their own: they share intValue as 1 or 0, which getBoolValue turns back
// with its test against 0.
EngineMessage withBool (EngineMessage::Kind kind, bool value) noexcept
{
    return withInt (kind, value ? 1 : 0);
}
} // namespace

// The four numbers describe the cable only. The module that owns destinationInput is not a
// parameter, so chain and moduleId still have to be set on the result.
EngineMessage makeConnectMessage (int sourceChain, int sourceModule, int sourceOutput, int destinationInput) noexcept
{
    EngineMessage message (EngineMessage::Connect);
    message.sourceChain = sourceChain;
    message.sourceModule = sourceModule;
    message.sourceOutput = sourceOutput;
    message.destinationInput = destinationInput;
    return message;
}

EngineMessage makeChainActiveMessage (bool active) noexcept
{
    return withBool (EngineMessage::ChainActive, active);
}
EngineMessage makeMaxVoicesPerStartMessage (int count) noexcept
{
    return withInt (EngineMessage::MaxVoicesPerStart, count);
}

// Storing the key does not address the message by key: chain stays unaddressed, and the range
// keeps its default of 0 up to 9999.
EngineMessage makeVoiceStartMessage (int value, int voiceKey) noexcept
{
    EngineMessage message = withInt (EngineMessage::VoiceStart, value);
    message.voiceKey = voiceKey;
    return message;
}

// The end is exclusive: value 100, key 60, range 4 to 8 gives intValue 100, voiceKey 60 and chains
// 4 to 7. Calling toVoiceModule afterwards would widen the range again, while toVoiceKeyModule
// keeps it.
EngineMessage makeVoiceStartMessage (int value, int voiceKey, int firstChain, int endChain) noexcept
{
    EngineMessage message = makeVoiceStartMessage (value, voiceKey);
    message.firstChain = firstChain;
    message.endChain = endChain;
    return message;
}

EngineMessage makeVoiceManagedMessage (bool on) noexcept
{
    return withBool (EngineMessage::VoiceManaged, on);
}
EngineMessage makeGateMessage (bool on) noexcept
{
    return withBool (EngineMessage::Gate, on);
}
// Times travel in milliseconds as given; no conversion to samples and no clamping happens here.
EngineMessage makeAttackMessage (float ms) noexcept
{
    return withFloat (EngineMessage::Attack, ms);
}
EngineMessage makeDecayMessage (float ms) noexcept
{
    return withFloat (EngineMessage::Decay, ms);
}
EngineMessage makeSustainMessage (float level) noexcept
{
    return withFloat (EngineMessage::Sustain, level);
}
EngineMessage makeReleaseMessage (float ms) noexcept
{
    return withFloat (EngineMessage::Release, ms);
}
EngineMessage makeValueMessage (float value) noexcept
{
    return withFloat (EngineMessage::Value, value);
}
EngineMessage makeRiseTimeMessage (float ms) noexcept
{
    return withFloat (EngineMessage::RiseTime, ms);
}
EngineMessage makeFallTimeMessage (float ms) noexcept
{
    return withFloat (EngineMessage::FallTime, ms);
}
EngineMessage makeFilterModeMessage (int mode) noexcept
{
    return withInt (EngineMessage::FilterMode, mode);
}
// A ratio takes two messages, one for each half: 3/4 is sent as 3 here and 4 in the denominator
// message.
EngineMessage makeTempoNumeratorMessage (int n) noexcept
{
    return withInt (EngineMessage::TempoNumerator, n);
}
EngineMessage makeTempoDenominatorMessage (int n) noexcept
{
    return withInt (EngineMessage::TempoDenominator, n);
}
EngineMessage makeMaxVoicesMessage (int n) noexcept
{
    return withInt (EngineMessage::MaxVoices, n);
}
// Each bound travels alone, so nothing here compares the maximum with the minimum.
EngineMessage makeMaximumMessage (float value) noexcept
{
    return withFloat (EngineMessage::Maximum, value);
}
EngineMessage makeMinimumMessage (float value) noexcept
{
    return withFloat (EngineMessage::Minimum, value);
}
EngineMessage makeCompareModeMessage (int mode) noexcept
{
    return withInt (EngineMessage::CompareMode, mode);
}
EngineMessage makeSmoothingTimeMessage (float time) noexcept
{
    return withFloat (EngineMessage::SmoothingTime, time);
}
EngineMessage makeInertiaModeMessage (int mode) noexcept
{
    return withInt (EngineMessage::InertiaMode, mode);
}
EngineMessage makeTempoSyncModeMessage (int mode) noexcept
{
    return withInt (EngineMessage::TempoSyncMode, mode);
}
EngineMessage makeInertiaRestartMessage (bool on) noexcept
{
    return withBool (EngineMessage::InertiaRestart, on);
}
EngineMessage makeSilenceDetectMessage (bool on) noexcept
{
    return withBool (EngineMessage::SilenceDetect, on);
}
EngineMessage makeNoiseAudioRateMessage (bool on) noexcept
{
    return withBool (EngineMessage::NoiseAudioRate, on);
}
EngineMessage makeShapeMessage (int shape) noexcept
{
    return withInt (EngineMessage::Shape, shape);
}
EngineMessage makeEnvelopeHardRestartMessage (bool on) noexcept
{
    return withBool (EngineMessage::EnvelopeHardRestart, on);
}
EngineMessage makeEnvelopeLegatoMessage (bool on) noexcept
{
    return withBool (EngineMessage::EnvelopeLegato, on);
}
EngineMessage makeDumpModeMessage (int mode) noexcept
{
    return withInt (EngineMessage::DumpMode, mode);
}
