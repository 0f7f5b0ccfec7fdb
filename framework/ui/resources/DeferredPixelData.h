#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <mutex>

// The pixels of an image whose size is known before its pixels are: they
// are made by the decoder the first time anything reads or draws them, and
// kept from then on. Until then the image costs no memory, so a picture
// that is never drawn is never decoded. A decoder that fails, or makes an
// image of another size, leaves a transparent image of the stated size.
//
// Threads: the first reader decodes under `lock`, which every access takes,
// so a renderer's thread and the message thread may both draw the image.
// Once decoded the pixels are written only by whoever draws into the image,
// as with any image.
class DeferredPixelData : public juce::ImagePixelData
{
public:
    using Decoder = std::function<juce::Image()>;

    DeferredPixelData (juce::Image::PixelFormat format, int width, int height, Decoder decoder);

    bool isDecoded() const;

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    Ptr clone() override;
    std::unique_ptr<juce::ImageType> createType() const override;
    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override;

private:
    juce::ImagePixelData& pixels();

    mutable std::mutex lock;
    Decoder decoder;
    juce::Image decoded;
};
