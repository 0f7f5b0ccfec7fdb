#include "engine/ugens/delay/UGDelay.h"

#include "engine/ugens/shared/UnitMath.h"

#include <algorithm>
#include <typeinfo>

#include <emmintrin.h>

UGDelay::UGDelay()
{
    numInputs = 2;
    numOutputs = 1;
    wantsSampleRate = true;
    useSampleStep (stepFor<UGDelay, &UGDelay::tickSilent>());
}

void UGDelay::bindPorts()
{
    inputs.bind (0, &input);
    inputs.bind (1, &delayTime);
    outputs.bind (0, &output);
}

bool UGDelay::prepare() noexcept
{
    inputStride = inputs.stride (0);
    delayStride = inputs.stride (1);
    ring.beginSlice();
    if (! ring.hasRing())
    {
        outputs.markSilent (0);
        useSampleStep (stepFor<UGDelay, &UGDelay::tickSilent>());
        return true;
    }
    outputs.markAudioRate (0);
    ring.markWritten();
    useSampleStep (ringSteps[inputStride][delayStride]);
    return true;
}

// The strides and the step stand; the slice's start is noted afresh. A
// ring made since (configure) would change the output's flags.
bool UGDelay::prepareAgain() noexcept
{
    if (ring.hasRing() == outputs.isSilent (0))
        return false;
    ring.beginSlice();
    if (ring.hasRing())
        ring.markWritten();
    return true;
}

void UGDelay::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    if (delayStride == 0)
    {
        const float delay = delayInSamples (delayTime[0]);
        for (int i = 0; i < numSamples; ++i)
        {
            ring.write (input[i * inputStride]);
            output[i] = ring.read (delay);
            ring.advance();
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            ring.write (input[i * inputStride]);
            output[i] = ring.read (delayInSamples (delayTime[i]));
            ring.advance();
        }
    }
    output += numSamples;
    input += numSamples * inputStride;
    delayTime += numSamples * delayStride;
}

void UGDelay::tick() noexcept
{
    getSampleStep() (*this);
}

// Without a ring the loop still needs a sample: an exact 0.
void UGDelay::tickSilent() noexcept
{
    *output++ = 0.0f;
    input += inputStride;
    delayTime += delayStride;
}

template <bool inputMoves, bool timeMoves>
void UGDelay::tickRing() noexcept
{
    ring.write (*input);
    *output++ = ring.read (delayInSamples (*delayTime)) + unitmath::denormalGuard;
    ring.advance();
    if (inputMoves)
        ++input;
    if (timeMoves)
        ++delayTime;
}

int UGDelay::getReadAhead (int maxSamples) noexcept
{
    return readAheadOf (maxSamples);
}

// Moving times take a pass over the slice's times to tell: a second line
// that reads the same ones (the voices of a stereo echo) tells the same.
int UGDelay::getReadAheadInStep (Module& other, int maxSamples) noexcept
{
    const int n = readAheadOf (maxSamples);
    if (delayStride != 0 && readsAheadAs (other))
        return n;
    return std::min (n, other.getReadAhead (n));
}

// A sample can be read ahead when all four points of its read lie in what
// was written before the stretch: at least `margin` samples behind the
// sample about to be written, and `margin` short of a whole ring behind it.
// The margin covers the reader's reach past its position and the rounding
// of a position computed in float.
int UGDelay::readAheadOf (int maxSamples) const noexcept
{
    constexpr float margin = 4.0f;
    if (! ring.hasRing())
        return 0;
    const float longest = ring.getLength() - margin;
    if (delayStride == 0)
    {
        const float delay = delayInSamples (delayTime[0]);
        if (! (delay >= margin && delay <= longest))
            return 0;
        // Past the margin and short of the ring's length, the whole samples
        // between count in an int, and truncation floors them.
        const int reach = static_cast<int> (static_cast<double> (delay) - margin) + 1;
        return std::min (reach, maxSamples);
    }
    // Four samples at a time, with the same sums and compares as one at a time.
    const __m128 values = _mm_set1_ps (value);
    const __m128 perMillisecond = _mm_set1_ps (ring.getSamplesPerMillisecond());
    const __m128 longests = _mm_set1_ps (longest);
    const __m128 fours = _mm_set1_ps (4.0f);
    // n + lane + margin, whole numbers that count exactly in float.
    __m128 shortest = _mm_set_ps (3.0f + margin, 2.0f + margin, 1.0f + margin, margin);
    int n = 0;
    while (n + 4 <= maxSamples)
    {
        const __m128 delays = _mm_mul_ps (_mm_add_ps (_mm_loadu_ps (delayTime + n), values), perMillisecond);
        const int safe =
            _mm_movemask_ps (_mm_and_ps (_mm_cmpge_ps (delays, shortest), _mm_cmple_ps (delays, longests)));
        if (safe != 0xf)
            return n + __builtin_ctz (static_cast<unsigned> (~safe));
        shortest = _mm_add_ps (shortest, fours);
        n += 4;
    }
    while (n < maxSamples)
    {
        const float delay = delayInSamples (delayTime[n]);
        if (! (delay >= static_cast<float> (n) + margin && delay <= longest))
            break;
        ++n;
    }
    return n;
}

// readAheadOf reads nothing else: another line with the same times, value
// and ring tells the same. A value of NaN is equal to none, and one of -0
// compares as 0 does.
bool UGDelay::readsAheadAs (const Module& other) const noexcept
{
    if (typeid (other) != typeid (*this))
        return false;
    const UGDelay& line = static_cast<const UGDelay&> (other);
    return line.delayTime == delayTime && line.delayStride == delayStride && line.value == value
           && line.ring.hasRing() == ring.hasRing() && line.ring.getLength() == ring.getLength()
           && line.ring.getSamplesPerMillisecond() == ring.getSamplesPerMillisecond();
}

// The reads of n ticks, from the positions the writes will have reached.
void UGDelay::readAhead (int numSamples) noexcept
{
    ring.readRun (output, ring.getWritePosition(), delayTime, delayStride, value, numSamples, unitmath::denormalGuard);
    output += numSamples;
    delayTime += numSamples * delayStride;
}

void UGDelay::writeBehind (int numSamples) noexcept
{
    ring.writeSamples (input, inputStride, numSamples);
    input += numSamples * inputStride;
}

const Module::SampleStep UGDelay::ringSteps[2][2] = {
    { stepFor<UGDelay, &UGDelay::tickRing<false, false>>(), stepFor<UGDelay, &UGDelay::tickRing<false, true>>() },
    { stepFor<UGDelay, &UGDelay::tickRing<true, false>>(), stepFor<UGDelay, &UGDelay::tickRing<true, true>>() },
};

void UGDelay::setSampleRate (float sampleRate)
{
    ring.setSampleRate (sampleRate);
}

void UGDelay::handleMessage (const EngineMessage& message) noexcept
{
    if (message.kind == EngineMessage::Value)
        value = message.getFloatValue();
}

int UGDelay::configure (const void* record)
{
    return ring.configure (record);
}

void UGDelay::reset() noexcept
{
    ring.reset();
}
