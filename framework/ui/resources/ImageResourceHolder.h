#pragma once

#include "framework/core/resources/ResourceHolder.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>

// Decoded pictures from the resource packages. Bytes that do not decode
// give a null image, which is kept like any other. Threads: see
// ResourceHolder.
class ImageResourceHolder : public ResourceHolder<juce::Image>, public juce::DeletedAtShutdown
{
public:
    ImageResourceHolder() = default;
    ~ImageResourceHolder() override;

    // The cached image; callers keep a copy (images are reference-counted).
    const juce::Image& getImage (const juce::String& path);

    JUCE_DECLARE_SINGLETON (ImageResourceHolder, false)

protected:
    std::unique_ptr<juce::Image> create (const ResourceData& resource) override;
};

static_assert (std::atomic<ImageResourceHolder*>::is_always_lock_free, "the singleton pointer is read without a lock");
