#include "product/panel/ProductKnob.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/ImageResourceHolder.h"

ProductKnob::ProductKnob()
{
    auto* const images = ImageResourceHolder::getInstance();
    setFilmstrips ({ images->getImage ("plugin/rotary--sm.png"), images->getImage ("plugin/rotary--md.png"),
                     images->getImage ("plugin/rotary--lg.png"), images->getImage ("plugin/rotary--xl.png") });
    setKnobBounds ({ 0, 0, 48, 48 });
    setLabelColour (juce::Colour (0xff282828));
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
    setSize (48, 70);
}

std::unique_ptr<Widget> ProductKnob::create()
{
    return std::make_unique<ProductKnob>();
}
