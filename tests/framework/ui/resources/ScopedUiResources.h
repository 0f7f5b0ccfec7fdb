#pragma once

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "framework/ui/resources/SvgResourceHolder.h"
#include "tests/framework/core/resources/ScopedSharedResources.h"

#include <vector>

// ScopedSharedResources that also empties the widgets' caches of fonts,
// images and drawings before and after, so that they hold nothing made from
// another test's packages.
class ScopedUiResources
{
public:
    explicit ScopedUiResources (const std::vector<EmbeddedPackage>& packages)
        // Emptied before the shared resources they were made from go.
        : shared ((reset(), packages))
    {
    }

    ~ScopedUiResources() { reset(); }

    ScopedUiResources (const ScopedUiResources&) = delete;
    ScopedUiResources& operator= (const ScopedUiResources&) = delete;

private:
    static void reset()
    {
        ImageResourceHolder::deleteInstance();
        SvgResourceHolder::deleteInstance();
        FontHolder::deleteInstance();
    }

    ScopedSharedResources shared;
};
