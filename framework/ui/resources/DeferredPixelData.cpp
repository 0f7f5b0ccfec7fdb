/*
 * Puts off making an image's pixels until they are needed: drawing, cloning and bitmap access go
 * through pixels(), which decodes once, makes the result match the stated size and format, and
 * then serves the decoded image.
 */
#include "framework/ui/resources/DeferredPixelData.h"

DeferredPixelData::DeferredPixelData (juce::Image::PixelFormat format, int imageWidth, int imageHeight,
                                      Decoder imageDecoder)
    : juce::ImagePixelData (format, imageWidth, imageHeight),
      decoder (std::move (imageDecoder))
{
}

bool DeferredPixelData::isDecoded() const
{
    const std::lock_guard<std::mutex> scope (lock);
    return decoded.isValid();
}

juce::ImagePixelData& DeferredPixelData::pixels()
{
    // Held while the decoder runs and not recursive, so the decoder must not use this same image.
    const std::lock_guard<std::mutex> scope (lock);
    if (! decoded.isValid())
    {
        auto image = decoder != nullptr ? decoder() : juce::Image();
        // A missing decoder or a failed decode gives a null image of width 0, which this test
        // replaces.
        if (image.getWidth() != width || image.getHeight() != height)
            image = juce::Image (pixelFormat, width, height, true, juce::SoftwareImageType());
        else if (image.getFormat() != pixelFormat)
            image = image.convertedToFormat (pixelFormat);
        decoded = std::move (image);
        // Frees what the decoder captured. If the decoder throws, this is not reached and the next
        // access tries again.
        decoder = nullptr;
    }
    return *decoded.getPixelData();
}

std::unique_ptr<juce::LowLevelGraphicsContext> DeferredPixelData::createLowLevelContext()
{
    sendDataChangeMessage();
    return pixels().createLowLevelContext();
}

juce::ImagePixelData::Ptr DeferredPixelData::clone()
{
    return pixels().clone();
}

std::unique_ptr<juce::ImageType> DeferredPixelData::createType() const
{
    return std::make_unique<juce::SoftwareImageType>();
}

void DeferredPixelData::initialiseBitmapData (juce::Image::BitmapData& data, int x, int y,
                                              juce::Image::BitmapData::ReadWriteMode mode)
{
    // Plain reads send no change message, so anything cached from the pixels stays valid.
    if (mode != juce::Image::BitmapData::readOnly)
        sendDataChangeMessage();
    pixels().initialiseBitmapData (data, x, y, mode);
}
