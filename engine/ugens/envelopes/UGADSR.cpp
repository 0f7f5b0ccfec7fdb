/*
 * Turns gate messages into a level curve, written slice by slice. Messages only change settings
 * and the stage; prepare then reports voice changes, sets the output flags and aims the segment,
 * and process runs the curve, moving on to the next stage wherever a segment ends. Both sides
 * share the stage, the samples elapsed in it and the segment's level, so prepare must come before
 * process in each slice.
 */
#include "engine/ugens/envelopes/UGADSR.h"

#include "engine/AudioEngineImpl.h"
#include "engine/ugens/envelopes/EnvelopeMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float sustainChangeTime = 25.0f;
constexpr int coefficientRefreshInterval = engine::maxSliceLength;
} // namespace

// Takes over all three values even when one differs; the result tells prepare whether the
// coefficient is out of date.
bool UGADSR::Segment::set (float newTarget, float newTime, float rate) noexcept
{
    const bool changed = newTarget != target || newTime != time || rate != sampleRate;
    target = newTarget;
    time = newTime;
    sampleRate = rate;
    return changed;
}

void UGADSR::Segment::updateCoefficient() noexcept
{
    // Further than 0.05 from the target the speed is 5000, five time constants in the set time. At
    // 100 ms and 44100 Hz that gives 5000 / 100 / 44100 = 0.00113 per sample; at distance 0.01 the
    // speed is 0.8 * 20000 + 5000 = 21000 and the coefficient 0.00476.
    const float distance = std::fabs (level - target);
    const float speed =
        (distance > 0.0f && distance < 0.05f) ? (1.0f - 20.0f * distance) * 20000.0f + 5000.0f : 5000.0f;
    // The cap at 1 keeps a step from overshooting the target; a time of 0 reaches it in one sample
    // and avoids the division.
    coefficient = time > 0.0f ? std::min (1.0f, speed / time / sampleRate) : 1.0f;
}

// Only idle or sustaining is its output constant, and it stays so until a
// message moves the envelope on.
UGADSR::UGADSR()
{
    numInputs = 0;
    numOutputs = 1;
    holdsWhenConstant = true;
}

void UGADSR::bindPorts()
{
    outputs.bind (0, &output);
}

void UGADSR::handleMessage (const EngineMessage& message) noexcept
{
    switch (message.kind)
    {
        case EngineMessage::VoiceManaged: voiceManaged = message.getBoolValue(); break;
        case EngineMessage::Gate: gate (message.getBoolValue()); break;
        case EngineMessage::Attack: attackTime = envelope::sanitiseTime (message.getFloatValue()); break;
        case EngineMessage::Decay: decayTime = envelope::sanitiseTime (message.getFloatValue()); break;
        case EngineMessage::Sustain: setSustainLevel (message.getFloatValue()); break;
        case EngineMessage::Release: releaseTime = envelope::sanitiseTime (message.getFloatValue()); break;
        case EngineMessage::EnvelopeHardRestart: hardRestart = message.getBoolValue(); break;
        case EngineMessage::EnvelopeLegato:
            legato = message.getBoolValue();
            // After a switch of mode the next gate-on starts an attack, even if the gate is still
            // held.
            gateReleased = true;
            break;
        default: break;
    }
}

void UGADSR::gate (bool on) noexcept
{
    // Keeps the stage being left, so that reportVoice sees the change at the next prepare.
    previousStage = stage;
    coefficientDue = true;
    if (! on)
    {
        gateReleased = true;
        samplesElapsed = 0;
        // With nothing sounding there is nothing to release, so the envelope goes straight to
        // idle.
        stage = outputValue > 0.0f ? release : idle;
        return;
    }

    voiceFinished = false;
    // A legato gate-on with the gate still held leaves the stage and its sample count alone.
    // Otherwise the attack starts, and without a hard restart it climbs from the present level.
    if (! legato || gateReleased)
    {
        samplesElapsed = 0;
        stage = attack;
        gateReleased = false;
    }
    if (hardRestart)
    {
        setLevel (0.0f);
        segment.updateCoefficient();
        outputValue = 0.0f;
    }
}

// A level outside 0..1 (or NaN) would drive the decay below 0, where the
// square root the attack continues from is undefined.
void UGADSR::setSustainLevel (float level) noexcept
{
    sustainLevel = level > 0.0f ? std::min (level, 1.0f) : 0.0f;
    // Only a held level needs a glide of its own; a decay picks up the new target in prepare. A
    // further change during the glide retargets it without restarting its count, and a level of 0
    // goes to idle with no glide.
    if (stage == sustain)
    {
        stage = sustainLevel > 0.0f ? sustainChange : idle;
        samplesElapsed = 0;
        coefficientDue = true;
    }
}

void UGADSR::reset() noexcept
{
    stage = idle;
    voiceFinished = true;
    // Equal stages give reportVoice no change to report after a reset.
    previousStage = idle;
    setLevel (0.0f);
    segment.updateCoefficient();
    outputValue = 0.0f;
    samplesElapsed = 0;
    // An idle envelope must start on the next gate-on, legato or not.
    gateReleased = true;
}

// Keeps rootLevel the square root of level, so an attack can start from wherever another segment
// stopped. The level must not be negative.
void UGADSR::setLevel (float level) noexcept
{
    segment.level = level;
    segment.rootLevel = std::sqrt (level);
}

// Compares the stage at the last prepare with the present one, so a release that ran out inside
// process is reported at the next prepare.
void UGADSR::reportVoice() noexcept
{
    const bool wasSounding =
        previousStage == attack || previousStage == decay || previousStage == sustain || previousStage == sustainChange;
    if (wasSounding && stage == release)
        engine->voiceReleased (chainIndex);
    if (previousStage != idle && stage == idle)
    {
        voiceFinished = true;
        engine->releaseVoiceIfFinished (chainIndex);
    }
}

bool UGADSR::prepare() noexcept
{
    const float engineRate = engine->getSampleRate();
    // Without a usable engine rate the last one held stands in, as the coefficient divides by it.
    const float rate = engineRate > 0.0f ? engineRate : segment.sampleRate;
    attackLength = envelope::lengthInSamples (rate, attackTime);
    decayLength = envelope::lengthInSamples (rate, decayTime);
    releaseLength = envelope::lengthInSamples (rate, releaseTime);
    sustainChangeLength = envelope::lengthInSamples (rate, sustainChangeTime);

    if (voiceManaged)
        reportVoice();
    if (stage == sustain)
        outputs.markConstant (0);
    else if (stage == idle)
        outputs.markSilent (0);
    previousStage = stage;

    bool changed = false;
    switch (stage)
    {
        case attack: changed = segment.set (1.0f, attackTime, rate); break;
        case decay: changed = segment.set (sustainLevel, decayTime, rate); break;
        case release: changed = segment.set (0.0f, releaseTime, rate); break;
        case sustainChange: changed = segment.set (sustainLevel, sustainChangeTime, rate); break;
        case sustain: outputValue = sustainLevel; break;
        default: outputValue = 0.0f; break;
    }
    // A gate can leave target, time and rate as they were while the level has moved, hence
    // coefficientDue. With neither reason the coefficient stays untouched at the slice boundary.
    if (stage != sustain && stage != idle && (changed || coefficientDue))
        segment.updateCoefficient();
    coefficientDue = false;
    return true;
}

int UGADSR::stageLength() const noexcept
{
    switch (stage)
    {
        case attack: return attackLength;
        case decay: return decayLength;
        case release: return releaseLength;
        default: return sustainChangeLength;
    }
}

void UGADSR::runAttack (float* out, int count) noexcept
{
    float root = segment.rootLevel;
    const float c = segment.coefficient;
    for (int i = 0; i < count; ++i)
    {
        root += (1.0f - root) * c;
        out[i] = root * root;
    }
    segment.rootLevel = root;
    segment.level = root * root;
    outputValue = segment.level;
}

void UGADSR::runToTarget (float* out, int count) noexcept
{
    float level = segment.level;
    const float target = segment.target;
    const float c = segment.coefficient;
    for (int i = 0; i < count; ++i)
    {
        level += (target - level) * c;
        out[i] = level;
    }
    setLevel (level);
    outputValue = level;
}

void UGADSR::endSegment() noexcept
{
    samplesElapsed = 0;
    if (stage == attack)
    {
        // The decay starts from the level the attack reached. Storing the values prepare would set
        // lets the next Segment::set find no change at the same rate.
        segment.target = sustainLevel;
        segment.time = decayTime;
        segment.updateCoefficient();
        stage = decay;
        return;
    }
    // The curve only approaches its target, so the end level is set exactly; at 0, after a release
    // or a decay to no sustain, the envelope is idle.
    const float endLevel = stage == release ? 0.0f : sustainLevel;
    setLevel (endLevel);
    outputValue = endLevel;
    segment.updateCoefficient();
    stage = endLevel > 0.0f ? sustain : idle;
}

// The flags set by prepare decide the shortcuts, so that what is written
// always matches what readers were told, even where a segment ends inside
// the slice.
void UGADSR::process (int numSamples) noexcept
{
    if (outputs.isSilent (0))
    {
        ++output;
        return;
    }
    if (outputs.isConstant (0))
    {
        *output++ = sustainLevel;
        return;
    }

    int done = 0;
    while (done < numSamples)
    {
        if (stage == idle || stage == sustain)
        {
            std::fill (output + done, output + numSamples, outputValue);
            break;
        }
        // A message may shorten a running segment: with 3000 samples elapsed and a new length of
        // 2000, it ends at once.
        const int remaining = std::max (0, stageLength() - samplesElapsed);
        if (remaining == 0)
        {
            endSegment();
            continue;
        }
        // No run crosses a refresh point: 240 samples into a segment, a slice of 64 runs as 16, a
        // refresh, then 48.
        const int untilRefresh = coefficientRefreshInterval - samplesElapsed % coefficientRefreshInterval;
        const int count = std::min ({ numSamples - done, remaining, untilRefresh });
        if (stage == attack)
            runAttack (output + done, count);
        else
            runToTarget (output + done, count);
        done += count;
        samplesElapsed += count;
        // Ending here, not in the next slice, lets the next prepare already see the new stage.
        if (samplesElapsed >= stageLength())
            endSegment();
        else if (samplesElapsed % coefficientRefreshInterval == 0)
            segment.updateCoefficient();
    }
    output += numSamples;
}
