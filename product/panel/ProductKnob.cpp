/*
 * Configures a general rotary control as the panel's knob, all in the constructor, with create as
 * the factory function that the editor registers under typeId.
 */
#include "product/panel/ProductKnob.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/ImageResourceHolder.h"

ProductKnob::ProductKnob()
{
    auto* const images = ImageResourceHolder::getInstance();
    // Each size's frames are files of their own, so that opening the panel
    // decodes only the frames its zoom shows.
    setFilmstrips ({ images->getFilmstrip ("plugin/rotary--sm", numFrames),
                     images->getFilmstrip ("plugin/rotary--md", numFrames),
                     images->getFilmstrip ("plugin/rotary--lg", numFrames),
                     images->getFilmstrip ("plugin/rotary--xl", numFrames) });
    setKnobBounds ({ 0, 0, 48, 48 });
    setLabelColour (juce::Colour (0xff282828));
    // The caption starts 2 units above the dial's lower edge at 48 and ends at 58, where the value
    // text begins; that ends at 68, inside the height of 70.
    setLabelBounds ({ 0, 46, 48, 12 });
    setLabelFont (getPanelLabelFont());
    setValueColour (juce::Colour (0xff383838));
    setValueTextBounds ({ 0, 58, 48, 10 });
    setValueFont (FontHolder::getInstance()->getFont ("SourceSansPro-Regular").withHeight (11.0f));
    setEditorStyler (
        [] (juce::TextEditor& editor)
        {
            editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffdadddc));
            editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xff383838));
            editor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff383838));
        });
    // The same size stands in panel_layout as knobWidth and knobHeight, so a change here must be
    // made there too.
    setSize (48, 70);
}

std::unique_ptr<Widget> ProductKnob::create()
{
    return std::make_unique<ProductKnob>();
}
