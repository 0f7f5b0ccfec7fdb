/*
 * Hands out and finds no voices: both overrides return 0 and leave the output array untouched.
 */
#include "engine/VoiceManager_Unmanaged.h"

VoiceManager_Unmanaged::VoiceManager_Unmanaged (int n)
    : VoiceManager (n)
{
}

int VoiceManager_Unmanaged::allocateVoices (int, int, int, VoiceSlot*) noexcept
{
    return 0;
}

int VoiceManager_Unmanaged::findVoices (int, int*) noexcept
{
    return 0;
}
