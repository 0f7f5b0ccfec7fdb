/*
 * Polls the number of active voices and paints the last one seen beside an icon.
 */
#include "framework/ui/meters/PolyMeterWidget.h"

#include "framework/core/processor/ProcessCoreCallback.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/meters/MeterPainting.h"

PolyMeterWidget::PolyMeterWidget (PerFrame& frame)
    : perFrame (frame),
      icon (gfx::createIcon ("framework/voices.svg", juce::Colour (0xff202020))),
      font (meters::meterFont())
{
    perFrame.addListener (this);
}

PolyMeterWidget::~PolyMeterWidget()
{
    perFrame.removeListener (this);
}

void PolyMeterWidget::perFrameUpdate()
{
    // Fetched on every update and not kept from the constructor, so a callback supplied later is
    // picked up. Until then shownVoices stays as it is and nothing is repainted.
    auto* callback = getProcessCoreCallback();
    if (callback == nullptr)
        return;
    const auto voices = callback->getActiveVoiceCount();
    if (voices == shownVoices)
        return;
    shownVoices = voices;
    repaint();
}

void PolyMeterWidget::paint (juce::Graphics& g)
{
    meters::paintMeter (g, getLocalBounds(), icon.get(), 3, font, juce::String (shownVoices));
}
