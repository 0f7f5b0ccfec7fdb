#pragma once

#include "framework/ui/widgets/PerFrame.h"
#include "framework/ui/widgets/UsesProcessCoreCallback.h"
#include "framework/ui/widgets/Widget.h"

#include <memory>

// The engine's active voice count after an icon, read through the
// processor callback once per frame; repaints only when it changed.
// Shows 0 until the builder has filled the callback.
//
// Message thread only.
class PolyMeterWidget : public Widget, public PerFrame::Listener, public UsesProcessCoreCallback
{
public:
    explicit PolyMeterWidget (PerFrame& frame);
    ~PolyMeterWidget() override;

    void perFrameUpdate() override;
    void paint (juce::Graphics& g) override;

    int getShownVoices() const noexcept { return shownVoices; }

private:
    PerFrame& perFrame;
    int shownVoices = 0;
    std::unique_ptr<juce::Drawable> icon;
    juce::Font font;
};
