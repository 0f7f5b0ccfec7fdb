#include "framework/editor/EditorBase.h"

#include "framework/ui/components/XlibEventQueue.h"

#include <cmath>
#include <utility>

// The zoom factor and the rendering engine, and their preferences.

namespace
{
const juce::String openGLRendererName ("OpenGL Renderer");
const juce::String rendererKey ("GfxEngine");
constexpr int cornerSize = 12;

// A hand-edited "nan" in the preferences passes any clamp and would size
// the editor to nothing: it counts as no stored factor.
double clampScale (double s)
{
    return std::isnan (s) ? 1.0 : juce::jlimit (EditorBase::minScale, EditorBase::maxScale, s);
}

// The zoom that shows the whole panel in a size: the width's, unless the
// panel would then be taller than the size (a window manager's resize to
// another shape, full screen). A size the editor gave itself is a hair
// short of the width's height, truncated as it is.
double scaleShowingAll (int width, int height)
{
    const auto byWidth = width / static_cast<double> (EditorBase::baseWidth);
    if (EditorBase::sizeAtScale (byWidth).y <= height)
        return byWidth;
    return height / static_cast<double> (EditorBase::baseHeight);
}
}

juce::String EditorBase::getScaleKey() const
{
    // The processor's own wrapper type: a standalone program may load the
    // plug-in's code, and the two keep separate zoom factors.
    return core.wrapperType == juce::AudioProcessor::wrapperType_Standalone ? "AppUiScale" : "UiScale";
}

void EditorBase::resized()
{
    if (content == nullptr)
        return;
    const juce::Point<int> size (getWidth(), getHeight());
    // The size of the zoom chosen shows that zoom: read back from the width,
    // truncated to whole pixels, 120 % would be 950 / 792.
    scale = size == sizeAtScale (chosenScale) ? chosenScale : clampScale (scaleShowingAll (size.x, size.y));
    // Another size than the one a kept zoom was fitted to, outside full
    // screen, is the user's resize; where the host or the window puts the
    // editor is no resize.
    if (fittedSize && ! storedScaleHeld && size != *fittedSize)
        fittedSize.reset();
    if (! storedScaleHeld && ! fittedSize)
        chosenScale = scale;
    transformContent();
    layOutHeaderAndFooter();
    storeScale();
}

void EditorBase::restoreUiScale()
{
    const auto* properties = getProperties();
    const auto stored = properties != nullptr ? properties->getDoubleValue (getScaleKey(), 1.0) : 1.0;
    // The factor kept, not one chosen now: no window leaves full screen.
    setScaleTransformOnly (stored);
    const auto size = sizeForScale();
    // A zoom chosen on a larger screen shows at the largest that fits this
    // one, and stays the one stored, to come back on the larger screen.
    if (scale < clampScale (stored))
    {
        fittedSize = size;
        chosenScale = clampScale (stored);
    }
    setSize (size.x, size.y);
}

void EditorBase::setScale (double newScale)
{
    setScaleTransformOnly (newScale);
    const auto size = sizeForScale();
    if (zoomHook())
        zoomHook() (size.x, size.y);
    setSize (size.x, size.y);
}

std::function<void (int, int)>& EditorBase::zoomHook()
{
    static std::function<void (int, int)> hook;
    return hook;
}

void EditorBase::cornerReleased (juce::Point<int> size)
{
    if (size.x > 0 && size.y > 0)
        setScale (scaleShowingAll (size.x, size.y));
}

void EditorBase::setZoomHook (std::function<void (int width, int height)> hook)
{
    zoomHook() = std::move (hook);
}

void EditorBase::holdStoredScale (bool hold)
{
    storedScaleHeld = hold;
    if (! hold)
        storeScale();
}

void EditorBase::storeChosenScale()
{
    if (auto* properties = getProperties())
        properties->setValue (getScaleKey(), chosenScale);
}

void EditorBase::setScaleTransformOnly (double newScale)
{
    fittedSize.reset();
    scale = chosenScale = std::min (clampScale (newScale), largestScale());
    transformContent();
}

void EditorBase::setLargestSize (juce::Point<int> size)
{
    largestSize = size;
    // The corner stops where the room ends.
    const auto largest = sizeAtScale (largestScale());
    constrainer.setMaximumSize (largest.x, largest.y);
}

double EditorBase::largestScale() const
{
    const auto fitting =
        std::min (largestSize.x / static_cast<double> (baseWidth), largestSize.y / static_cast<double> (baseHeight));
    return clampScale (fitting);
}

void EditorBase::applyScale()
{
    transformContent();
}

void EditorBase::resetToDefaultSize()
{
    setScale (1.0);
}

void EditorBase::transformContent()
{
    // A size of another shape than the panel's shows it centred, on whole
    // pixels.
    const auto panel = sizeForScale();
    const auto left = std::max (0, (getWidth() - panel.x) / 2);
    const auto top = std::max (0, (getHeight() - panel.y) / 2);
    content->setTransform (juce::AffineTransform::scale (static_cast<float> (scale))
                               .translated (static_cast<float> (left), static_cast<float> (top)));
    // The corner sits on the editor, outside the zoomed content, so it
    // zooms by itself; unzoomed it would cover the footer's MIDI indicator
    // at small sizes. It stays on the panel's corner.
    const int corner = juce::roundToInt (cornerSize * scale);
    resizeCorner->setBounds (left + panel.x - corner, top + panel.y - corner, corner, corner);
}

juce::Point<int> EditorBase::sizeForScale() const
{
    return sizeAtScale (scale);
}

juce::Point<int> EditorBase::sizeAtScale (double s)
{
    // Truncated, as a factor such as 110 % gives a fraction of a pixel; but
    // a factor that a width gave (950 / 792) multiplies back to a hair under
    // that width, and a plain truncation would lose a pixel at each restart.
    const auto pixels = [s] (int base) { return static_cast<int> (base * s + 1.0e-6); };
    return { pixels (baseWidth), pixels (baseHeight) };
}

void EditorBase::storeScale()
{
    if (! storedScaleHeld && ! fittedSize)
        storeChosenScale();
}

juce::StringArray EditorBase::getRendererNames() const
{
    juce::StringArray names;
    if (auto* peer = getPeer())
        names = peer->getAvailableRenderingEngines();
    names.add (openGLRendererName);
    return names;
}

int EditorBase::getCurrentRendererIndex() const
{
    if (openGLContext.isAttached())
        return getRendererNames().indexOf (openGLRendererName);
    if (auto* peer = getPeer())
        return peer->getCurrentRenderingEngine();
    return -1;
}

void EditorBase::setRendererIndex (int index)
{
    const auto names = getRendererNames();
    if (index < 0 || index >= names.size() || index == getCurrentRendererIndex())
        return;
    if (names[index] == openGLRendererName)
    {
        openGLContext.attachTo (*getTopLevelComponent());
        return;
    }
    openGLContext.detach();
    if (auto* peer = getPeer())
        peer->setCurrentRenderingEngine (index);
}

void EditorBase::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();
    // On a window, in a host's or the program's: from then on JUCE reads the
    // window's events Xlib took in while waiting for a reply.
    if (getPeer() != nullptr)
        xlibevents::dispatchHeldEvents();
    if (rendererChosen)
        return;
    auto* properties = getProperties();
    if (properties == nullptr)
        return;
    setRendererIndex (getRendererNames().indexOf (properties->getValue (rendererKey)));
    rendererChosen = true;
}

void EditorBase::storeRenderer()
{
    auto* properties = getProperties();
    const int index = getCurrentRendererIndex();
    if (properties != nullptr && index >= 0)
        properties->setValue (rendererKey, getRendererNames()[index]);
}
