#pragma once

#include "framework/core/resources/ResourceHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// Drawings from the resource packages, parsed once. Bytes that are neither
// SVG nor a picture give no drawable, which is kept like any other. Threads:
// see ResourceHolder; a drawable is a component, so only the message thread
// draws or copies one.
class SvgResourceHolder : public ResourceHolder<juce::Drawable>, public juce::DeletedAtShutdown
{
public:
    SvgResourceHolder() = default;
    ~SvgResourceHolder() override;

    // A copy of the cached drawing that the caller owns, or nullptr when the
    // bytes made none. Throws like ResourceHolder::get.
    std::unique_ptr<juce::Drawable> getDrawable (const juce::String& path);

    JUCE_DECLARE_SINGLETON (SvgResourceHolder, false)

protected:
    std::unique_ptr<juce::Drawable> create (const ResourceData& resource) override;
};

static_assert (std::atomic<SvgResourceHolder*>::is_always_lock_free, "the singleton pointer is read without a lock");
