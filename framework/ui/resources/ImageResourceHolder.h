#pragma once

#include "framework/core/resources/ResourceHolder.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <map>
#include <mutex>

// Pictures from the resource packages. A PNG is decoded the first time it
// is drawn, not when it is asked for: an editor asks for every size of its
// pictures and draws only the one its zoom needs. Every editor of the
// process shares each picture, decoded once. Bytes that are not a PNG are
// decoded at once; bytes that do not decode give a null image, which is kept
// like any other.
//
// Threads: any thread may ask (see ResourceHolder; the filmstrips have a
// lock of their own). Decoding runs on the thread that first draws.
class ImageResourceHolder : public ResourceHolder<juce::Image>, public juce::DeletedAtShutdown
{
public:
    ImageResourceHolder() = default;
    ~ImageResourceHolder() override;

    // The cached image; callers keep a copy (images are reference-counted).
    const juce::Image& getImage (const juce::String& path);

    // A filmstrip whose frames are the files "0.png" to "<numFrames - 1>.png"
    // of a folder: an image as wide as all frames side by side, made from
    // the frames that are drawn (FilmstripPixelData). Throws as getImage
    // when the folder has no first frame.
    juce::Image getFilmstrip (const juce::String& folder, int numFrames);

    JUCE_DECLARE_SINGLETON (ImageResourceHolder, false)

protected:
    std::unique_ptr<juce::Image> create (const ResourceData& resource) override;

private:
    std::mutex filmstripLock;
    std::map<juce::String, juce::Image> filmstrips;
};

static_assert (std::atomic<ImageResourceHolder*>::is_always_lock_free, "the singleton pointer is read without a lock");
