/*
 * One mutex guards the count and the shut flag; shutting comes before waiting, so the count can
 * then only fall.
 */
#include "framework/core/platform/SavesInFlight.h"

SavesInFlight& SavesInFlight::ofProcess()
{
    static SavesInFlight saves;
    return saves;
}

SavesInFlight::Save::Save (SavesInFlight& savesToJoin)
    : saves (savesToJoin)
{
    std::unique_lock<std::mutex> scope (saves.lock);
    saves.changed.wait (scope, [this] { return ! saves.shut; });
    ++saves.underWay;
}

SavesInFlight::Save::~Save()
{
    {
        const std::lock_guard<std::mutex> scope (saves.lock);
        --saves.underWay;
    }
    // Wakes every waiter, since blocked saves and the drain share this condition variable.
    saves.changed.notify_all();
}

bool SavesInFlight::shutAndDrain (std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> scope (lock);
    shut = true;
    return changed.wait_for (scope, limit, [this] { return underWay == 0; });
}
