#pragma once

#include "engine/Module.h"
#include "engine/ugens/shared/PreparedFlags.h"

// Passes A (input 0) while the selector (input 2) is below 0.5, else B
// (input 1), or the B value (Value messages) when B is not connected. A NaN
// selector picks B.
class UGSelectIn : public Module
{
public:
    static constexpr int typeId = 32;

    UGSelectIn();

    void bindPorts() override;
    bool prepare() noexcept override;
    // What the prepare decides stands while its inputs' flags do (the key
    // it keeps), or until a message.
    Again preparesAgain() const noexcept override { return Again::idle; }
    void process (int numSamples) noexcept override;
    void tick() noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    // Strides and output flags for the slice's input flags, kept with the
    // key; out of line, so that a slice whose flags repeat needs no stack
    // frame.
    [[gnu::noinline]] bool decide (std::uint64_t key) noexcept;
    static bool selectsA (float selector) noexcept { return selector < 0.5f; }
    float pick (float a, float b, float selector) const noexcept;
    void processConstantSelector (int numSamples) noexcept;
    void processAudioRateSelector (int numSamples) noexcept;
    template <bool aMoves, bool bMoves>
    static void selectSamples (float* o, const float* selector, const float* a, const float* b,
                               int numSamples) noexcept;

    const float* inA = nullptr;
    const float* inB = nullptr;
    const float* inSelector = nullptr;
    int strideA = 0;
    int strideB = 0;
    int strideSelector = 0;
    float* out = nullptr;
    float bValue = 0.0f;
    bool bConnected = false;
    PreparedFlags decision;
};
