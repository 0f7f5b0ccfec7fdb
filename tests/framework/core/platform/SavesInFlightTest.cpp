/*
 * Checks the two outcomes of shutAndDrain: true once no Save object is alive, false when one
 * outlives the time limit. A Save counts as under way from its construction to its destruction.
 */
#include "framework/core/platform/SavesInFlight.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// The end of a process waits for a save under way, and no longer than told.
TEST (SavesInFlight, AnEndWaitsForTheSaveUnderWayWithinItsLimit)
{
    {
        SavesInFlight saves;
        EXPECT_TRUE (saves.shutAndDrain (std::chrono::milliseconds (0))) << "with no save under way";
    }
    {
        SavesInFlight saves;
        const SavesInFlight::Save stuck (saves);
        EXPECT_FALSE (saves.shutAndDrain (std::chrono::milliseconds (10))) << "with a save that never ends";
    }
    {
        SavesInFlight saves;
        auto underWay = std::make_unique<SavesInFlight::Save> (saves);
        std::atomic<bool> saveEnded { false };
        std::atomic<bool> drained { false };
        // saveEnded is read only after the drain returns, so a drain that returned before the save
        // ended would leave drained false.
        std::thread end ([&] { drained = saves.shutAndDrain (std::chrono::minutes (1)) && saveEnded; });
        saveEnded = true;
        underWay.reset();
        end.join();
        EXPECT_TRUE (drained) << "the end did not wait for the save under way";
    }
}
