#pragma once

#include "engine/VoiceManager.h"

// A fixed set of voices that the patch switches on and off itself with
// ChainActive messages: no voice is ever allocated or found by key.
class VoiceManager_Unmanaged : public VoiceManager
{
public:
    explicit VoiceManager_Unmanaged (int numVoices);

    int allocateVoices (int value, int voiceKey, int limit, VoiceSlot* out) noexcept override;
    int findVoices (int voiceKey, int* outChainIndexes) noexcept override;
};
