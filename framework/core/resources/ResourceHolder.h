#pragma once

#include "framework/core/resources/ResourceData.h"
#include "framework/core/resources/SharedResources.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <stdexcept>

// A process-wide cache of objects made from resources, by resource path.
// Each resource is made once and kept until the holder is deleted at
// shutdown; what a path's bytes made, even nothing, is what every later
// request gets. A missing resource throws and caches nothing, so a later
// request tries again.
//
// Threads: any thread may ask; every operation runs under `lock`, which is
// held while the shared resources are created and the resource is made.
// Pointers handed out stay valid until the holder is deleted.
template <typename T>
class ResourceHolder
{
public:
    ResourceHolder() = default;
    virtual ~ResourceHolder() = default;

    // Throws std::runtime_error "Could not find file " and a name when the
    // resource is absent.
    T* get (const juce::String& path)
    {
        const juce::ScopedLock scope (lock);
        if (const auto found = cache.find (path); found != cache.end())
            return found->second.get();

        auto* const resources = SharedResources::getInstance();
        if (resources == nullptr)
            throw std::runtime_error (("Could not find file " + path).toStdString());
        auto made = create (resources->getResource (path));
        auto& entry = cache[path];
        entry = std::move (made);
        return entry.get();
    }

protected:
    virtual std::unique_ptr<T> create (const ResourceData& resource) = 0;

private:
    juce::CriticalSection lock;
    std::map<juce::String, std::unique_ptr<T>> cache;

    JUCE_DECLARE_NON_COPYABLE (ResourceHolder)
};
