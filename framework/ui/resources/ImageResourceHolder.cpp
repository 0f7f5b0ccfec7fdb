#include "framework/ui/resources/ImageResourceHolder.h"

JUCE_IMPLEMENT_SINGLETON (ImageResourceHolder)

ImageResourceHolder::~ImageResourceHolder()
{
    clearSingletonInstance();
}

const juce::Image& ImageResourceHolder::getImage (const juce::String& path)
{
    return *get (path);
}

std::unique_ptr<juce::Image> ImageResourceHolder::create (const ResourceData& resource)
{
    return std::make_unique<juce::Image> (juce::ImageFileFormat::loadFrom (resource.data, size_t (resource.size)));
}
