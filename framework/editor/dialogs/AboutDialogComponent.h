#pragma once

#include "framework/ui/gfx/SvgComp.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorBase;

// The about box: the product logo at the top right, and below it a
// read-only text with the versions, the platform, the build time, the
// maker's contact lines and the credits. A click on the box (not on its
// text) closes the dialog window around it with 1.
//
// Message thread only.
class AboutDialogComponent : public juce::Component
{
public:
    static constexpr int logoWidth = 250;

    using WrapperType = juce::AudioProcessor::WrapperType;

    // The wrapper type is the processor's juce::AudioProcessor::wrapperType.
    AboutDialogComponent (WrapperType wrapperType, const juce::String& engineVersion);
    // As above, with the logo drawing given.
    AboutDialogComponent (WrapperType wrapperType, const juce::String& engineVersion,
                          std::unique_ptr<juce::Drawable> logo);
    ~AboutDialogComponent() override;

    static juce::String wrapperTypeName (WrapperType wrapperType);
    static juce::String makeText (WrapperType wrapperType, const juce::String& engineVersion);

    ukit::SvgComp& getLogo() noexcept { return *logo; }
    juce::TextEditor& getText() noexcept { return *text; }

    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

private:
    std::unique_ptr<ukit::SvgComp> logo;
    std::unique_ptr<juce::TextEditor> text;

    JUCE_DECLARE_NON_COPYABLE (AboutDialogComponent)
};

// Opens the about box over the editor, at its zoom, titled "About" and the
// product's name; returns at once.
void openAboutBox (EditorBase& editor);
