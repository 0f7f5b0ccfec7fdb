#pragma once

#include "engine/Module.h"

// Changes the width of a stereo pair by mid/side scaling: width 0 folds it
// to mono, 1 leaves it unchanged, more widens it (with an overall gain of
// 1 / (1 + width)), negative widths cross the channels over. The width is
// input 2 plus the offset set by message Value. Audio thread only.
class UGWidenStereo : public Module
{
public:
    static constexpr int typeId = 28;

    UGWidenStereo() noexcept;

    void bindPorts() override;
    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

    // Mid gain and side gain of one width.
    struct Weights
    {
        float gain;
        float side;
    };

private:
    using Routine = void (UGWidenStereo::*) (int) noexcept;

    void processSilent (int numSamples) noexcept;
    void processConstantWidth (int numSamples) noexcept;
    void processVaryingWidth (int numSamples) noexcept;
    void widen (const Weights& w) noexcept;

    const float* left = nullptr;
    const float* right = nullptr;
    const float* width = nullptr;
    int leftStride = 0;
    int rightStride = 0;
    int widthStride = 0;
    float* leftOut = nullptr;
    float* rightOut = nullptr;
    float widthOffset = 0.0f;
    Routine routine = &UGWidenStereo::processSilent;
};
