#pragma once

#include "framework/ui/commands/PartsetButton.h"

#include <memory>

// Saves a partial preset of the partset group of its id.
class PartsetSave : public PartsetButton
{
public:
    static constexpr int command = 1024;

    PartsetSave();

    static std::unique_ptr<Widget> create();

    PartsetSave& setPartsetId (int id) noexcept
    {
        storePartsetId (id);
        return *this;
    }
};
