#pragma once

#include "framework/ui/layout/RowLayout.h"

// A plain component that lays its children out with its own row layout
// whenever it is resized.
class RowLayoutComp : public juce::Component
{
public:
    RowLayout& getRowLayout() noexcept { return layout; }

    void resized() override;

private:
    RowLayout layout;
};
