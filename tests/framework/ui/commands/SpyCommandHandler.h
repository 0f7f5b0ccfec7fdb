#pragma once

#include "framework/core/commands/UICommandHandler.h"

#include <utility>
#include <vector>

// Records the UI commands it is sent, with their arguments.
struct SpyCommandHandler : UICommandHandler
{
    bool handleUICommand (int commandId, int argument) override
    {
        sent.emplace_back (commandId, argument);
        return true;
    }

    std::vector<std::pair<int, int>> sent;
};
