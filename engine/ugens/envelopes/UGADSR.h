#pragma once

#include "engine/Module.h"

// Attack/decay/sustain/release envelope from 0 to 1 and back, driven by gate
// messages. Each segment is a one-pole curve that ends after its set time
// (the attack is one-pole in the square root of the level, so it rises
// convexly); a sustain change glides to the new level in 25 ms. With
// voiceManaged set it tells the engine when its voice enters the release and
// when it has finished.
//
// Segment coefficients follow the level as it nears its target. They are
// refreshed when a segment starts and then every 256 samples counted from
// that start, never at slice boundaries, so the curve is the same however
// the host cuts its blocks.
//
// Audio thread only (see Module).
class UGADSR : public Module
{
public:
    static constexpr int typeId = 2;

    enum Stage
    {
        idle = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4,
        sustainChange = 5
    };

    UGADSR();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

    int getStage() const noexcept { return stage; }
    float getLevel() const noexcept { return segment.level; }
    float getCoefficient() const noexcept { return segment.coefficient; }

private:
    // One segment: a one-pole move of `level` toward `target` whose time
    // constant is a fifth of `time` (ms), up to five times faster within
    // 0.05 of the target.
    struct Segment
    {
        float sampleRate = 44100.0f;
        float level = 0.0f;
        float rootLevel = 0.0f;
        float target = 1.0f;
        float coefficient = 0.0f;
        float time = 0.0f;

        // True when the target, time or rate differ from those held.
        bool set (float newTarget, float newTime, float rate) noexcept;
        void updateCoefficient() noexcept;
    };

    void gate (bool on) noexcept;
    void setSustainLevel (float level) noexcept;
    void reportVoice() noexcept;
    void setUpStage() noexcept;
    int stageLength() const noexcept;
    void runAttack (float* out, int count) noexcept;
    void runToTarget (float* out, int count) noexcept;
    void endSegment() noexcept;
    void setLevel (float level) noexcept;

    float attackTime = 0.0f;
    float decayTime = 0.0f;
    float sustainLevel = 0.0f;
    float releaseTime = 0.0f;
    int stage = idle;
    int previousStage = idle;
    float* output = nullptr;
    Segment segment;
    float outputValue = 0.0f;
    int samplesElapsed = 0;
    int attackLength = 0;
    int decayLength = 0;
    int releaseLength = 0;
    int sustainChangeLength = 0;
    bool hardRestart = false;
    bool legato = false;
    bool gateReleased = true;
    bool coefficientDue = true;
};
