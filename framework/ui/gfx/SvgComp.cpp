/*
 * Draws one vector drawing scaled to whatever size the component has. The null check runs while
 * the member is initialised, so the methods can dereference the drawing without testing it.
 */
#include "framework/ui/gfx/SvgComp.h"

#include "framework/ui/layout/RectangleFitting.h"

#include <stdexcept>

namespace ukit
{
namespace
{
// Row 1, column 1 in the fitting's numbering: 1 * 3 + 1.
constexpr unsigned centred = 4;

std::unique_ptr<juce::Drawable> required (std::unique_ptr<juce::Drawable> drawing)
{
    if (drawing == nullptr)
        throw std::invalid_argument ("SvgComp needs a drawing");
    return drawing;
}
}

SvgComp::SvgComp (std::unique_ptr<juce::Drawable> drawable)
    : drawing (required (std::move (drawable)))
{
}

float SvgComp::getAspectRatio() const
{
    const auto bounds = drawing->getDrawableBounds();
    return bounds.getWidth() != 0.0f ? bounds.getHeight() / bounds.getWidth() : 0.0f;
}

void SvgComp::paint (juce::Graphics& g)
{
    const auto area = fitRectangleKeepingAspect (drawing->getDrawableBounds(), getLocalBounds().toFloat(), centred);
    // The area already has the drawing's proportions, so stretching to fill it distorts nothing.
    drawing->drawWithin (g, area, juce::RectanglePlacement::stretchToFit, 1.0f);
}
}
