#pragma once

#include "framework/core/processor/PluginCore.h"
#include "framework/ui/widgets/PerFrame.h"
#include "framework/ui/widgets/UsesProcessCoreCallback.h"
#include "framework/ui/widgets/Widget.h"

#include <memory>

// The processor's CPU load in whole percent after an icon. It reads the
// load once per frame and repaints only when the whole percent changed.
//
// Message thread only; the load is written by the audio thread and read
// here without a lock, so a stale value only delays the display a frame.
class CPUMeterWidget : public Widget, public PerFrame::Listener, public UsesProcessCoreCallback
{
public:
    CPUMeterWidget (PerFrame& frame, const PluginCore::AudioStatus& status);
    ~CPUMeterWidget() override;

    void perFrameUpdate() override;
    void paint (juce::Graphics& g) override;

    int getShownPercent() const noexcept { return shownPercent; }

private:
    PerFrame& perFrame;
    const PluginCore::AudioStatus& audioStatus;
    std::unique_ptr<juce::Drawable> icon;
    juce::Font font;
    int shownPercent = 0;
};
