#include "framework/ui/controls/FilmstripFrames.h"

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

const juce::Image& FilmstripFrames::getFrame (int index)
{
    static const juce::Image none;
    if (frames.empty())
        return none;
    auto& frame = frames[size_t (juce::jlimit (0, int (frames.size()) - 1, index))];
    if (frame.isNull())
    {
        const auto size = getFrameSize();
        const auto offset = int (&frame - frames.data()) * size;
        frame = juce::Image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
        juce::Graphics g (frame);
        g.drawImageAt (strip, -offset, 0);
    }
    return frame;
}
