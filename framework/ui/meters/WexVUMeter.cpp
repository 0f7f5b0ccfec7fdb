/*
 * Polls a level record and draws it as a bar on a cubed decibel scale. The processor callback must
 * be in place before setMeterSource looks the record up, or the record stays null. perFrameUpdate
 * compares the record with levelDrawn and clipDrawn, which paint stores, so the test is against
 * what was last painted.
 */
#include "framework/ui/meters/WexVUMeter.h"

#include "engine/ugens/meters/LevelMeterData.h"
#include "framework/core/processor/IGetModule.h"
#include "framework/core/processor/ProcessCoreCallback.h"

#include <cmath>

WexVUMeter::WexVUMeter (PerFrame& frames)
    : perFrame (frames)
{
    linkedMeters.reserve (4);
    setBufferedToImage (true);
    perFrame.addListener (this);
}

WexVUMeter::~WexVUMeter()
{
    perFrame.removeListener (this);
}

void WexVUMeter::setMeterSource (int chain, int moduleId)
{
    sourceChain = chain;
    sourceModule = moduleId;
    // The cast gives null both for a missing callback and for one that does not offer IGetModule.
    auto* const modules = dynamic_cast<IGetModule*> (getProcessCoreCallback());
    record = modules != nullptr ? static_cast<LevelMeterData*> (modules->getMeterData (chain, moduleId)) : nullptr;
    repaint();
}

void WexVUMeter::addLinkedMeter (WexVUMeter* meter)
{
    // Keeps a plain pointer without owning it, so a linked meter must live as long as this one can
    // be clicked. The link works one way.
    if (meter != nullptr)
        linkedMeters.push_back (meter);
}

void WexVUMeter::clearClip()
{
    if (record == nullptr || ! record->readClip())
        return;
    record->acknowledgeClip();
    repaint();
}

float WexVUMeter::barFraction (float level) noexcept
{
    if (level <= 0.0f)
        return 0.0f;
    // A level of 0.1 is -20 dB, so a = 50 / 70 = 0.714, and its cube fills about 0.36 of the
    // height.
    const auto a = (20.0f * std::log10 (level) + rangeDecibels) / rangeDecibels;
    if (a < 0.0f)
        return 0.0f;
    if (a > 1.0f)
        return 1.0f;
    return a * a * a;
}

void WexVUMeter::perFrameUpdate()
{
    if (record == nullptr)
        return;
    const auto level = record->readLevel();
    // Silence, shown as silence, needs no frames: the editor's slower idle
    // tick still notices the next sound.
    if (barFraction (level) > 0.0f || barFraction (levelDrawn) > 0.0f)
        perFrame.requestNextFrame();
    // Measured from the drawn level and not from the last frame's, so a slow drift still repaints
    // once it adds up.
    if (record->readClip() == clipDrawn && std::abs (level - levelDrawn) <= repaintThreshold)
        return;
    repaint();
}

void WexVUMeter::mouseDown (const juce::MouseEvent&)
{
    clearClip();
    // clearClip does not follow links further, so two meters linked to each other cannot loop.
    for (auto* const meter : linkedMeters)
        meter->clearClip();
}

void WexVUMeter::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    if (record == nullptr)
        return;

    // Read once into locals, so the bar and the stored values agree even if the audio thread
    // writes meanwhile.
    const auto level = record->readLevel();
    const auto clip = record->readClip();
    const auto height = getHeight();
    const auto top = int (float (height) * (1.0f - barFraction (level)));
    const juce::Rectangle<int> bar (0, top, getWidth(), juce::jmax (0, height - top));
    clipDrawn = clip;
    levelDrawn = level;
    // Under a fractional scale the renderer lights a row of pixels even for
    // an empty rectangle, which would show a silent meter as lit.
    if (bar.isEmpty())
        return;

    if (clip)
    {
        g.setColour (juce::Colour (clipColour));
    }
    else
    {
        // Spans the full height and not just the bar, so a colour marks a fixed level. Positions
        // count from the bottom: 0.56 is about -12 dB and 0.8 about -5 dB.
        juce::ColourGradient gradient (juce::Colour (0xff3db872), 0.0f, float (height), juce::Colour (clipColour), 0.0f,
                                       0.0f, false);
        gradient.addColour (0.56, juce::Colour (0xffb8ae3d));
        gradient.addColour (0.8, juce::Colour (clipColour));
        g.setGradientFill (gradient);
    }
    g.fillRect (bar);
}
