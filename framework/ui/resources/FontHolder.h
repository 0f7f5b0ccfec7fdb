#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <map>

// The framework's typefaces, each loaded once from the resource packages.
// The getters give fonts of the base height 14.5.
//
// Threads: any thread may ask; every operation runs under `lock`, which is
// held while a typeface loads (and the shared resources are created). A
// missing typeface file throws and fills nothing, so a later call retries.
class FontHolder : public juce::DeletedAtShutdown
{
public:
    static constexpr float baseHeight = 14.5f;

    FontHolder() = default;
    ~FontHolder() override;

    juce::Font getLightFont();
    juce::Font getRegularFont();
    juce::Font getSemiboldFont();
    juce::Font getBoldFont();
    juce::Font getDefaultFont();

    // The typeface "plugin/<name>.ttf", such as "SourceSansPro-Semibold".
    juce::Font getFont (const juce::String& name);

    // Throws std::runtime_error "Could not find file " and a name.
    static juce::Typeface::Ptr loadTypeface (const juce::String& path);

    JUCE_DECLARE_SINGLETON (FontHolder, false)

private:
    juce::Font fontFrom (juce::Typeface::Ptr& slot, const juce::String& path);

    juce::CriticalSection lock;
    juce::Typeface::Ptr light, regular, semibold, bold;
    std::map<juce::String, juce::Typeface::Ptr> named;

    JUCE_DECLARE_NON_COPYABLE (FontHolder)
};

// The base height scaled by 2^(step / 13): 13 steps double it.
float scaledFontHeight (int step);

// The panel's label font, "SourceSansPro-Semibold" at height 10, made once
// per process.
juce::Font getPanelLabelFont();

static_assert (std::atomic<FontHolder*>::is_always_lock_free, "the singleton pointer is read without a lock");
