#pragma once

// Told about every slice just before the chains process it.
class SliceListener
{
public:
    virtual ~SliceListener() = default;
    virtual void onSlice (int sliceStart, int sliceLength) noexcept = 0;
};
