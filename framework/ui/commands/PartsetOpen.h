#pragma once

#include "framework/ui/commands/PartsetButton.h"

#include <memory>

// Opens the partset browser on the partset group of its id.
class PartsetOpen : public PartsetButton
{
public:
    static constexpr int command = 1023;

    PartsetOpen();

    static std::unique_ptr<Widget> create();

    PartsetOpen& setPartsetId (int id) noexcept
    {
        storePartsetId (id);
        return *this;
    }
};
