/*
 * Parses packaged drawings and hands out copies, so changing one leaves the cached drawing
 * untouched.
 */
#include "framework/ui/resources/SvgResourceHolder.h"

JUCE_IMPLEMENT_SINGLETON (SvgResourceHolder)

SvgResourceHolder::~SvgResourceHolder()
{
    // JUCE's singleton macros need this, or the instance pointer would dangle.
    clearSingletonInstance();
}

std::unique_ptr<juce::Drawable> SvgResourceHolder::getDrawable (const juce::String& path)
{
    const auto* drawable = get (path);
    return drawable != nullptr ? drawable->createCopy() : nullptr;
}

std::unique_ptr<juce::Drawable> SvgResourceHolder::create (const ResourceData& resource)
{
    return juce::Drawable::createFromImageData (resource.data, size_t (resource.size));
}
