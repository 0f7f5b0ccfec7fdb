#pragma once

#include "framework/core/resources/BundleRegistry.h"
#include "framework/core/resources/ResourceData.h"
#include "resources/EmbeddedPackages.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

// The process-wide access to the resource packages linked into the program,
// by paths of the form bundle name, "/", path inside the package.
//
// Threads: created by the first thread that asks for a resource (under the
// singleton's own lock), then never changed: every thread reads it without a
// lock. The message thread deletes it at shutdown, after the last reader.
// Locks nest in one order only: a resource holder's lock, then this
// singleton's lock, then the log file's singleton lock.
class SharedResources : public juce::DeletedAtShutdown
{
public:
    // Copies each package into memory of its own and registers it under its
    // file name less ".bpk". A package that is not valid is reported in the
    // log and ends the loading; the packages loaded before it stay usable.
    explicit SharedResources (const std::vector<EmbeddedPackage>& packages = embeddedPackages());
    ~SharedResources() override;

    // Throws std::runtime_error "Could not find file " with the path (bundle
    // not loaded) or the file's name (file absent).
    ResourceData getResource (const juce::String& path) const;
    bool exists (const juce::String& path) const;
    juce::StringArray listFiles (const juce::String& path) const;
    juce::StringArray listDirectories (const juce::String& path) const;

    // The bundle of this platform's own package, which nothing reads.
    static juce::String getPlatformBundleName();

    JUCE_DECLARE_SINGLETON (SharedResources, false)

private:
    juce::OwnedArray<juce::MemoryBlock> blocks;
    std::unique_ptr<BundleRegistry> registry;

    JUCE_DECLARE_NON_COPYABLE (SharedResources)
};

static_assert (std::atomic<SharedResources*>::is_always_lock_free, "the singleton pointer is read without a lock");
