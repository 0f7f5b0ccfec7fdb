/*
 * Polls the processor's load and paints it as a number beside an icon. perFrameUpdate keeps the
 * value in shownPercent, and paint reads that copy, so the number compared is the number drawn.
 */
#include "framework/ui/meters/CPUMeterWidget.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/meters/MeterPainting.h"

CPUMeterWidget::CPUMeterWidget (PerFrame& frame, const PluginCore::AudioStatus& status)
    : perFrame (frame),
      audioStatus (status),
      icon (gfx::createIcon ("framework/usage.svg", juce::Colour (0xff202020))),
      font (meters::meterFont())
{
    perFrame.addListener (this);
}

CPUMeterWidget::~CPUMeterWidget()
{
    perFrame.removeListener (this);
}

void CPUMeterWidget::perFrameUpdate()
{
    // The cast drops any fraction: 37.9 shows as 37%. Relaxed order is enough because no other
    // data is read along with the load.
    const auto percent = static_cast<int> (audioStatus.cpuLoad.load (std::memory_order_relaxed));
    if (percent == shownPercent)
        return;
    shownPercent = percent;
    repaint();
}

void CPUMeterWidget::paint (juce::Graphics& g)
{
    meters::paintMeter (g, getLocalBounds(), icon.get(), 2, font, juce::String (shownPercent) + "%");
}
