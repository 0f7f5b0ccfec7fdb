#pragma once

#include "engine/ugens/envelopes/LinearFade.h"

// Passes its input while the gate is on and fades it out linearly when the
// gate goes off (15 ms unless a Release message sets another time). With
// voiceManaged set it tells the engine when the fade begins and when it has
// ended. The gain stays where a fade left it until a reset.
//
// Audio thread only (see Module).
class UGFadeOut : public LinearFade
{
public:
    static constexpr int typeId = 4;

    enum State
    {
        closed = 0,
        open = 1,
        fading = 2
    };

    UGFadeOut();

    bool prepare() noexcept override;
    void process (int numSamples) noexcept override;
    void handleMessage (const EngineMessage& message) noexcept override;

private:
    void reportVoice() noexcept;
};
