#pragma once

#include "engine/ugens/envelopes/LinearFade.h"

// Silences its input until a gate-on, then opens it with a linear fade
// (15 ms unless an Attack message sets another time). Once open it stays
// open until a reset closes the gain again.
//
// Audio thread only (see Module).
class UGFadeIn : public LinearFade
{
public:
    static constexpr int typeId = 3;

    enum State
    {
        closed = 0,
        fading = 1,
        open = 2
    };

    UGFadeIn();

    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;
};
