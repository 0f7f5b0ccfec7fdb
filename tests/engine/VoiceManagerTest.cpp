/*
 * Checks the bookkeeping of the unmanaged voice manager: release stamps, use and range checks.
 * Voices are marked and freed by index here, and the calls that allocate or find voices return 0.
 */
#include "engine/VoiceManager_Unmanaged.h"

#include <gtest/gtest.h>

TEST (VoiceManager, ReleaseStampsCountUpAndFreeingClears)
{
    VoiceManager_Unmanaged voices (2);
    EXPECT_EQ (voices.getNumVoices(), 2);
    EXPECT_EQ (voices.getMaxVoices(), 2);
    EXPECT_EQ (voices.countActiveVoices(), 0);
    voices.markReleased (1);
    EXPECT_EQ (voices.countActiveVoices(), 1);
    EXPECT_TRUE (voices.isVoiceInUse (1));
    EXPECT_FALSE (voices.isVoiceInUse (0));

    voices.markReleased (0);
    // Stamps follow the order of release, not the voice index.
    EXPECT_EQ (voices.getReleaseStamp (1), 1);
    EXPECT_EQ (voices.getReleaseStamp (0), 2);
    voices.freeVoice (0);
    EXPECT_EQ (voices.getReleaseStamp (0), -1);
    voices.markReleased (0);
    // Freeing clears the voice's stamp to -1 but does not wind the counter back, so the next
    // release gets 3 and not 2.
    EXPECT_EQ (voices.getReleaseStamp (0), 3);
    voices.setMaxVoices (1);
    EXPECT_EQ (voices.getMaxVoices(), 1);
}

TEST (VoiceManager, UnmanagedVoicesAreNeverAllocatedOrFound)
{
    VoiceManager_Unmanaged voices (2);
    VoiceManager::VoiceSlot slots[VoiceManager::maxVoicesPerCall];
    int found[VoiceManager::maxVoicesPerCall];
    EXPECT_EQ (voices.allocateVoices (60, 1, 5, slots), 0);
    EXPECT_EQ (voices.findVoices (1, found), 0);
    voices.limitVoicesPerStart (1);
    EXPECT_EQ (voices.countActiveVoices(), 0);
}

TEST (VoiceManager, OutOfRangeVoicesAreIgnored)
{
    VoiceManager_Unmanaged voices (1);
    // The one valid index is 0, so 5 and -1 lie beyond either end.
    voices.markReleased (5);
    voices.freeVoice (-1);
    EXPECT_FALSE (voices.isVoiceInUse (5));
    EXPECT_EQ (voices.countActiveVoices(), 0);
}
