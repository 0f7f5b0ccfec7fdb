#pragma once

#include "framework/core/resources/ResourceData.h"

#include <memory>

// A holder that counts how often it makes an object from bytes.
template <typename Holder, typename T>
class Counting : public Holder
{
public:
    int made = 0;

protected:
    std::unique_ptr<T> create (const ResourceData& resource) override
    {
        ++made;
        return Holder::create (resource);
    }
};
