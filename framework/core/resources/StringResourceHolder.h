#pragma once

#include "framework/core/resources/ResourceHolder.h"

#include <juce_events/juce_events.h>

#include <atomic>

// Texts from the resource packages, such as the factory bank
// "plugin/default.xml". Threads: see ResourceHolder.
class StringResourceHolder : public ResourceHolder<juce::String>, public juce::DeletedAtShutdown
{
public:
    StringResourceHolder() = default;
    ~StringResourceHolder() override;

    JUCE_DECLARE_SINGLETON (StringResourceHolder, false)

protected:
    // One character per byte, its value the code point, up to the first
    // zero byte or the end.
    std::unique_ptr<juce::String> create (const ResourceData& resource) override;
};

static_assert (std::atomic<StringResourceHolder*>::is_always_lock_free, "the singleton pointer is read without a lock");
