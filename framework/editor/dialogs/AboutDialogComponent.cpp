/*
 * Builds the about box from a logo and one text assembled from build, product and wrapper data,
 * and opens it as a modal dialog over an editor. The constructor creates and fills both children
 * before it sets the box's size, since that runs the layout, which reads the logo's height. A
 * click that reaches the box ends the modal state of the dialog window around it.
 */
#include "framework/editor/dialogs/AboutDialogComponent.h"

#include "framework/core/platform/BuildInfo.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/ui/resources/SvgResourceHolder.h"
#include "framework/ui/theme/Theme.h"

namespace
{
const char* const aboutCredits =
    "VST PlugIn Technology by Steinberg Media Technologies GmbH. ASIO Technology by Steinberg Media Technologies "
    "GmbH. This software is based in part on libpng, zlib, FreeType, "
    " and JUCE.";

// makeText() walks this array and puts a blank line after each entry, so a further notice needs
// only a new element.
const char* const aboutTypefaceNotices[] = {
    "Lato: Copyright (c) 2010-2014 by tyPoland Lukasz Dziedzic with Reserved Font Name \"Lato\". This Font Software "
    "is licensed under the SIL Open Font License, Version 1.1.",
    "Source Sans Pro: Copyright 2010-2018 Adobe Systems Incorporated (http://www.adobe.com/), with Reserved Font Name "
    "'Source'. This Font Software is licensed under the SIL Open Font License, Version 1.1.",
};
}

// Fetches the logo from the resources and leaves all the set-up to the other constructor.
AboutDialogComponent::AboutDialogComponent (WrapperType wrapperType, const juce::String& engineVersion)
    : AboutDialogComponent (wrapperType, engineVersion,
                            SvgResourceHolder::getInstance()->getDrawable ("plugin/logo.svg"))
{
}

AboutDialogComponent::AboutDialogComponent (WrapperType wrapperType, const juce::String& engineVersion,
                                            std::unique_ptr<juce::Drawable> logoDrawing)
    : logo (std::make_unique<ukit::SvgComp> (std::move (logoDrawing))),
      text (std::make_unique<juce::TextEditor>())
{
    // The ratio is used as height over width: at 0.3 a logo 250 wide becomes 75 high, with
    // fractions cut off.
    logo->setSize (logoWidth, static_cast<int> (logoWidth * logo->getAspectRatio()));
    // A click on the logo is one on the box, which closes it.
    logo->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*logo);

    text->setMultiLine (true, true);
    text->setReadOnly (true);
    // Zero alpha lets the box's own background show through. Text colour and font are set before
    // the text, because a TextEditor applies them to text inserted afterwards.
    text->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    text->setColour (juce::TextEditor::textColourId, theme::getColour (5));
    text->setFont (theme::regularFont (1));
    text->setText (makeText (wrapperType, engineVersion), false);
    addAndMakeVisible (*text);

    setSize (400, 300);
}

AboutDialogComponent::~AboutDialogComponent()
{
    // A JUCE component takes itself out of its parent when deleted, so the box keeps no pointer to
    // a deleted child.
    text.reset();
    logo.reset();
}

juce::String AboutDialogComponent::wrapperTypeName (WrapperType wrapperType)
{
    // Without a default case the compiler can warn when JUCE gains a wrapper type; a value not
    // listed still ends at "undefined".
    switch (wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST: return "VST";
        case juce::AudioProcessor::wrapperType_VST3: return "VST3";
        case juce::AudioProcessor::wrapperType_AudioUnit: return "Audio Unit";
        case juce::AudioProcessor::wrapperType_AudioUnitv3: return "Audio Unit 3";
        case juce::AudioProcessor::wrapperType_AAX: return "AAX";
        case juce::AudioProcessor::wrapperType_Standalone: return "standalone application";
        case juce::AudioProcessor::wrapperType_Undefined:
        case juce::AudioProcessor::wrapperType_Unity:
        case juce::AudioProcessor::wrapperType_LV2: break;
    }
    return "undefined";
}

juce::String AboutDialogComponent::makeText (WrapperType wrapperType, const juce::String& engineVersion)
{
    juce::String s;
    s << "Version " << productinfo::versionText << "\n";
    s << "Interface engine 3.1.2 \nAudio engine " << engineVersion;
    s << "\nPlatform " << buildinfo::platformName() << " " << wrapperTypeName (wrapperType);
    s << "\nBuild time: " << buildinfo::buildTime();
    s << "\n\n";
    s << "Web: www." << juce::String (productinfo::makerName).toLowerCase() << ".example\n";
    s << "Support: support@" << juce::String (productinfo::makerName).toLowerCase() << ".example\n\n";
    s << productinfo::productName << " is made by " << productinfo::makerName << ". All rights reserved.";
    s << "\n\n" << aboutCredits << "\n\n";
    for (const auto* notice : aboutTypefaceNotices)
        s << notice << "\n\n";
    return s;
}

void AboutDialogComponent::mouseUp (const juce::MouseEvent&)
{
    // Outside a dialog window, the search finds null and the click does nothing.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (1);
}

void AboutDialogComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    logo->setTopRightPosition (w - 10, 10);

    // The band is the logo with 10 pixels above and below. A logo 80 high in a box of 300 gives a
    // band of 100, and text from 110 to 290. With less than 10 pixels left under the band the text
    // moves to the bottom edge with no height; with 10 to 20 left it keeps its place but still has
    // none.
    const int band = juce::jmin (logo->getHeight() + 20, h);
    int top = h, textHeight = 0;
    if (h - band >= 10)
    {
        top = band + 10;
        textHeight = juce::jmax (0, h - band - 20);
        if (h - top < 10)
            textHeight = 0;
    }
    // The text starts 4 pixels in and runs to the right edge; the test keeps its width from going
    // negative in a very narrow box.
    text->setBounds (4, top, w > 3 ? w - 4 : 0, textHeight);
}

void openAboutBox (EditorBase& editor)
{
    auto& core = editor.getCore();
    showModalDialog (juce::String ("About ") + productinfo::productName,
                     new AboutDialogComponent (core.wrapperType, core.getEngineVersion()), &editor, editor.getScale(),
                     nullptr, true, juce::DocumentWindow::closeButton);
}
