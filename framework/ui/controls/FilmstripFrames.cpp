#include "framework/ui/controls/FilmstripFrames.h"

#include "framework/ui/resources/FilmstripPixelData.h"

#include <algorithm>
#include <map>

std::shared_ptr<FilmstripFrames> FilmstripFrames::of (const juce::Image& strip)
{
    // Keyed by the strip's pixels, which the image cache shares between all
    // copies of one strip; a strip nobody shows any more is made again.
    static std::map<const juce::ImagePixelData*, std::weak_ptr<FilmstripFrames>> shared;
    for (auto entry = shared.begin(); entry != shared.end();)
        entry = entry->second.expired() ? shared.erase (entry) : std::next (entry);

    auto& slot = shared[strip.getPixelData()];
    auto frames = slot.lock();
    if (frames == nullptr)
    {
        frames = std::make_shared<FilmstripFrames> (strip);
        slot = frames;
    }
    return frames;
}

FilmstripFrames::FilmstripFrames (juce::Image filmstrip)
    : strip (std::move (filmstrip)),
      frames (size_t (getNumFrames()))
{
}

int FilmstripFrames::getNumFrames() const noexcept
{
    const auto size = strip.getHeight();
    return size > 0 ? strip.getWidth() / size : 0;
}

int FilmstripFrames::getDecodedFrameCount() const noexcept
{
    return int (
        std::count_if (frames.begin(), frames.end(), [] (const juce::Image& frame) { return frame.isValid(); }));
}

const juce::Image& FilmstripFrames::getFrame (int index)
{
    static const juce::Image none;
    if (frames.empty())
        return none;
    const auto limited = juce::jlimit (0, int (frames.size()) - 1, index);
    auto& frame = frames[size_t (limited)];
    if (frame.isNull())
    {
        // A strip kept as separate frames gives just this one; any other
        // strip is decoded whole the first time, and the frame cut out.
        if (auto* const separate = FilmstripPixelData::of (strip))
            return frame = separate->decodeFrame (limited);
        const auto size = getFrameSize();
        frame = juce::Image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        juce::Graphics g (frame);
        g.drawImageAt (strip, -limited * size, 0);
    }
    return frame;
}
