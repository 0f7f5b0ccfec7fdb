#pragma once

#include "framework/core/resources/SharedResources.h"
#include "framework/core/resources/StringResourceHolder.h"
#include "tests/framework/core/resources/PackageBytes.h"

#include <string>
#include <utility>
#include <vector>

inline EmbeddedPackage embed (const char* fileName, const PackageBytes& bytes)
{
    return { fileName, bytes.data(), bytes.data() + bytes.size() };
}

// Makes a SharedResources over the given packages the process-wide instance
// for its lifetime, with empty caches before and after, so that tests serve
// what they packed themselves. The packages' bytes must outlive it.
class ScopedSharedResources
{
public:
    explicit ScopedSharedResources (const std::vector<EmbeddedPackage>& packages)
    {
        reset();
        SharedResources::singletonHolder.instance = new SharedResources (packages);
    }

    ~ScopedSharedResources() { reset(); }

    ScopedSharedResources (const ScopedSharedResources&) = delete;
    ScopedSharedResources& operator= (const ScopedSharedResources&) = delete;

private:
    static void reset()
    {
        StringResourceHolder::deleteInstance();
        SharedResources::deleteInstance();
    }
};
