#include "engine/ugens/oscillators/UGPhasorTempo.h"

#include "engine/AudioEngineImpl.h"

#include <cmath>

namespace
{
// The alignment leaves a phase alone that is closer than this to its target.
constexpr double alignTolerance = 1.0 / 32.0;
// The largest single-precision value below 1.
constexpr float largestPhase = 0.99999994f;
} // namespace

UGPhasorTempo::UGPhasorTempo()
{
    numInputs = 0;
    numOutputs = 2;
    wantsBlockCalls = true;
    wantsSampleRate = true;
}

void UGPhasorTempo::bindPorts()
{
    outputs.bind (0, &phaseOut);
    outputs.bind (1, &incrementOut);
}

void UGPhasorTempo::setSampleRate (float)
{
    resync = true;
}

void UGPhasorTempo::reset() noexcept
{
    resync = true;
}

// A note value of 0 or less has no period: such a value is ignored and the
// previous one stays.
void UGPhasorTempo::handleMessage (const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::TempoNumerator:
            if (message.getIntValue() > 0)
            {
                resync = resync || message.getIntValue() != numerator;
                numerator = message.getIntValue();
            }
            break;
        case EngineMessage::TempoDenominator:
            if (message.getIntValue() > 0)
            {
                resync = resync || message.getIntValue() != denominator;
                denominator = message.getIntValue();
            }
            break;
        case EngineMessage::TempoSyncMode:
            if (syncMode != 1 && message.getIntValue() == 1)
                resync = true;
            syncMode = message.getIntValue();
            break;
        default: break;
    }
}

int UGPhasorTempo::beginBlock() noexcept
{
    if (syncMode == 1 && engine->getTransport().playing)
        resync = true;
    sliceOffset = 0;
    return 1;
}

void UGPhasorTempo::align (double position, double period) noexcept
{
    // The quotient goes through single precision before it is truncated, so
    // the whole periods counted match the 32-bit platform's arithmetic.
    const double wholePeriods = std::trunc (static_cast<double> (static_cast<float> (position / period)));
    double remainder = position - wholePeriods * period;
    if (remainder < 0.0)
        remainder = 0.0;
    else if (remainder > period)
        remainder = period;
    // A remainder of a whole period is the start of the next one.
    double target = remainder / period;
    if (target >= 1.0)
        target = 0.0;
    if (std::fabs (phase - target) >= alignTolerance || (syncMode != 1 && resync))
        phase = target;
}

bool UGPhasorTempo::prepare() noexcept
{
    const EngineTransport& transport = engine->getTransport();
    const double sampleRate = engine->getSampleRate();
    const double tempo = transport.tempo;
    const double period = static_cast<double> (numerator) * 4.0 / static_cast<double> (denominator);

    if (sampleRate > 0.0)
    {
        const double beatsPerSample = tempo / (60.0 * sampleRate);
        increment = beatsPerSample / period;
        if (increment > 0.5)
            increment = 0.5;
        if ((transport.playing && ! wasPlaying) || resync)
        {
            const double position = transport.ppqPosition + sliceOffset * beatsPerSample;
            // A host position that is not a number cannot place the phase;
            // the alignment waits for the next one.
            if (std::isfinite (position))
            {
                align (position, period);
                resync = false;
            }
        }
    }
    wasPlaying = transport.playing;

    outputs.markAudioRate (0);
    outputs.markConstant (1);
    sliceOffset += engine->getSliceLength();
    return true;
}

void UGPhasorTempo::process (int numSamples) noexcept
{
    *incrementOut++ = static_cast<float> (increment);
    for (int i = 0; i < numSamples; ++i)
    {
        // A phase just below 1 would round up to 1 in single precision;
        // readers are promised a phase below 1.
        const float written = static_cast<float> (phase);
        *phaseOut++ = written < 1.0f ? written : largestPhase;
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;
    }
}
