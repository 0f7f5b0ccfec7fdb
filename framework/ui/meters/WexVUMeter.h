#pragma once

#include "framework/ui/widgets/PerFrame.h"
#include "framework/ui/widgets/UsesProcessCoreCallback.h"
#include "framework/ui/widgets/Widget.h"

#include <vector>

struct LevelMeterData;

// The level of one engine meter as a vertical bar over 70 dB, and its clip
// lamp, which stays lit until the meter or a linked one is clicked or the
// panel clears it. It checks once per editor frame and repaints only when
// what it shows has changed. Without a meter record (no source set, or the
// processor has no such meter) it draws its background and nothing else.
//
// Threads: message thread only. The record belongs to the engine; the audio
// thread writes it and this reads it without a lock, storing only the
// acknowledgement of a clip (with a fence, through the record).
class WexVUMeter : public Widget, public PerFrame::Listener, public UsesProcessCoreCallback
{
public:
    static constexpr float rangeDecibels = 70.0f;
    static constexpr float repaintThreshold = 0.00005f;
    static constexpr juce::uint32 backgroundColour = 0xff404040;
    static constexpr juce::uint32 clipColour = 0xffb83d3d;

    explicit WexVUMeter (PerFrame& perFrame);
    ~WexVUMeter() override;

    // Takes the record from the processor given by the builder.
    void setMeterSource (int chain, int moduleId);
    void addLinkedMeter (WexVUMeter* meter);
    void clearClip();

    // The bar's share of the height for a level (1.0 is 0 dB).
    static float barFraction (float level) noexcept;

    void perFrameUpdate() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    PerFrame& perFrame;
    std::vector<WexVUMeter*> linkedMeters;
    int sourceChain = 0;
    int sourceModule = 0;
    LevelMeterData* record = nullptr;
    bool clipDrawn = false;
    float levelDrawn = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (WexVUMeter)
};
