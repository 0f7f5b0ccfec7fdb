/*
 * Hands out fonts whose typefaces are loaded on first use and then shared. The getters give
 * fontFrom a slot and a path; it fills an empty slot through loadTypeface and applies the base
 * height. getPanelLabelFont keeps one finished font on top of that.
 */
#include "framework/ui/resources/FontHolder.h"

#include "framework/core/resources/SharedResources.h"

#include <cmath>
#include <stdexcept>

JUCE_IMPLEMENT_SINGLETON (FontHolder)

FontHolder::~FontHolder()
{
    // Without this the singleton pointer would still point at the deleted object.
    clearSingletonInstance();
}

juce::Typeface::Ptr FontHolder::loadTypeface (const juce::String& path)
{
    auto* const resources = SharedResources::getInstance();
    if (resources == nullptr)
        throw std::runtime_error (("Could not find file " + path).toStdString());
    const auto resource = resources->getResource (path);
    return juce::Typeface::createSystemTypefaceFor (resource.data, size_t (resource.size));
}

juce::Font FontHolder::fontFrom (juce::Typeface::Ptr& slot, const juce::String& path)
{
    const juce::ScopedLock scope (lock);
    // The slot is read and filled under the lock, so two threads cannot both load the same
    // typeface into it.
    if (slot == nullptr)
        slot = loadTypeface (path);
    return juce::Font (slot).withHeight (baseHeight);
}

juce::Font FontHolder::getLightFont()
{
    return fontFrom (light, "plugin/Font-Light.ttf");
}

juce::Font FontHolder::getRegularFont()
{
    return fontFrom (regular, "plugin/Font-Regular.ttf");
}

juce::Font FontHolder::getSemiboldFont()
{
    return fontFrom (semibold, "plugin/Font-Semibold.ttf");
}

juce::Font FontHolder::getBoldFont()
{
    return fontFrom (bold, "plugin/Font-Bold.ttf");
}

juce::Font FontHolder::getDefaultFont()
{
    return getRegularFont();
}

// The lookup may add a map entry, so the lock is taken before it; fontFrom takes it again, which a
// CriticalSection allows on the same thread.
juce::Font FontHolder::getFont (const juce::String& name)
{
    // An entry whose typeface failed to load stays empty and loads again.
    const juce::ScopedLock scope (lock);
    return fontFrom (named[name], "plugin/" + name + ".ttf");
}

float scaledFontHeight (int step)
{
    // Step 0 gives 14.5, step 13 gives 29 and step -13 gives 7.25.
    return float (double (FontHolder::baseHeight) * std::pow (2.0, double (step) / 13.0));
}

juce::Font getPanelLabelFont()
{
    // If the lambda throws, the static stays unset and the next call runs it again.
    static const juce::Font font = []
    {
        auto* const holder = FontHolder::getInstance();
        if (holder == nullptr)
            throw std::runtime_error ("Could not find file SourceSansPro-Semibold.ttf");
        return holder->getFont ("SourceSansPro-Semibold").withHeight (10.0f);
    }();
    return font;
}
