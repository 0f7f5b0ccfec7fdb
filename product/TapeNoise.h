#pragma once

#include "engine/CubicReader.h"
#include "engine/Module.h"

class InMemorySample;
struct SampleLevel;

inline constexpr int kTapeNoiseTypeId = 53456;

// Plays a recorded tape-hiss sample in an endless loop, slowed down so that
// the hiss sits lower and the loop is heard less often. It takes no
// messages; without a sample its output is silent. Its one input, when
// connected, is the level the hiss is heard at: while that is silent the
// output is too, and the loop only moves on as it would playing, so that
// the hiss comes back where it would have been.
//
// The sample is handed over while the patch is built, before processing is
// enabled, and never changes afterwards; the processor keeps the sample's
// reference for as long as the engine lives.
class TapeNoise : public Module
{
public:
    // Frames of the sample that form the loop; the frames after it only
    // serve the interpolation around the loop point.
    static constexpr float loopLength = 79998.0f;
    static constexpr float slowdown = 1.45303f;

    TapeNoise();

    void bindPorts() override;
    bool prepare() noexcept override;
    // The sample is handed over before processing starts, so only the
    // level's flags decide.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void setSampleRate (float sampleRate) override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;
    // Silent while the level is, wherever the loop has moved to.
    bool keepsOutputs() const noexcept override { return outputs.isSilent (0); }

    void setSample (const InMemorySample* sample, const SampleLevel* level);

    float getPosition() const noexcept { return position; }
    void setPosition (float newPosition) noexcept { position = newPosition; }
    // Frames of the sample per output sample at the engine's rate.
    float getIncrement() const noexcept { return framesPerSample; }

private:
    void updateIncrement() noexcept;
    void moveOn (int numSamples) noexcept;

    const float* level = nullptr;
    float* out = nullptr;
    const InMemorySample* sample = nullptr;
    const SampleLevel* baseLevel = nullptr;
    CubicReader reader;
    float position = 0.0f;
    float loopEnd = loopLength;
    float engineRate = 44100.0f;
    float framesPerSample = 0.0f;
};

Module* createTapeNoise();
