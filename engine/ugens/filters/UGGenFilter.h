#pragma once

#include "engine/Module.h"
#include "engine/PitchToFrequency.h"

// A filter whose coefficients follow control inputs: a one-pole lowpass
// (mode 0) or highpass (mode 1), or a two-zero notch (mode 3). Input 0 is the
// signal, input 1 the cutoff as a pitch (through the engine's
// pitch-to-frequency function), input 2 the notch depth (0 passes, 1 cancels
// the notch frequency). Coefficients are recomputed every sample for an
// audio-rate control (which also glides), every control interval + 1
// samples for a varying one, and once for a constant one. The control-rate
// countdown runs on across slices, so updates fall on the same samples
// however the host cuts its blocks.
//
// Audio thread only (see Module).
class UGGenFilter : public Module
{
public:
    static constexpr int typeId = 34;

    enum Mode
    {
        lowpass = 0,
        highpass = 1,
        notch = 3
    };

    UGGenFilter();

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
    void reset() noexcept override;

    float getCoefficient (int i) const noexcept { return i == 0 ? c0 : (i == 1 ? c1 : c2); }
    float getGlidedPitch() const noexcept { return glidedPitch; }

private:
    enum class ControlPath
    {
        audioRate,
        constant,
        controlRate
    };

    using ProcessRoutine = void (UGGenFilter::*) (int) noexcept;
    using TickRoutine = void (UGGenFilter::*)() noexcept;

    void installRoutines (bool notchFamily) noexcept;
    void clearState() noexcept;
    void glide (float pitch) noexcept;
    void smoothDepth (float depth) noexcept;
    void updateOnePole (float pitch) noexcept;
    void updateNotch (float pitch, float depth) noexcept;
    template <bool isNotch>
    void update() noexcept;
    template <bool isNotch>
    float filter (float x) noexcept;
    template <bool isNotch>
    void audioRateStep() noexcept;
    template <bool isNotch>
    void controlRateStep() noexcept;
    template <bool isNotch>
    void processFamily (int numSamples) noexcept;
    template <bool isNotch>
    void tickAudioRate() noexcept;
    template <bool isNotch>
    void tickFirstConstant() noexcept;
    template <bool isNotch>
    void tickHeld() noexcept;
    template <bool isNotch>
    void tickControlRate() noexcept;

    const float* signalIn = nullptr;
    const float* cutoffIn = nullptr;
    const float* depthIn = nullptr;
    float* output = nullptr;
    int signalStride = 0;
    int cutoffStride = 0;
    int depthStride = 0;
    int silenceCount = 0;
    float glidedPitch = 0.0f;
    float glideCoefficient = 0.0085f;
    float smoothedDepth = 0.0f;
    float depthCoefficient = 0.0085f;
    PitchToFrequencyFunction pitchToHz = pitchToFrequency;
    int mode = lowpass;
    float c0 = 0.0f;
    float c1 = 0.0f;
    float c2 = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
    ProcessRoutine processRoutine = &UGGenFilter::processFamily<false>;
    TickRoutine tickRoutine = &UGGenFilter::tickAudioRate<false>;
    TickRoutine tickAudioRateRoutine = &UGGenFilter::tickAudioRate<false>;
    TickRoutine tickFirstConstantRoutine = &UGGenFilter::tickFirstConstant<false>;
    TickRoutine tickHeldRoutine = &UGGenFilter::tickHeld<false>;
    TickRoutine tickControlRateRoutine = &UGGenFilter::tickControlRate<false>;
    int countdown = 0;
    int controlInterval = 0;
    float lastOmega = -1000.0f;
    ControlPath path = ControlPath::constant;
    float sampleRate = 0.0f;
    bool notchFamily = false;
    float lastOutput = 0.0f;
};
