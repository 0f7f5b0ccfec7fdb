// Paints the panel's bitmaps into the folder given as the only argument:
// the background at the four sizes the panel picks from by display scale
// and one at the panel's own size, the knob filmstrips (a folder of frames
// per size) and the knob shadow.

#include "tools/panel_art/KnobArt.h"
#include "tools/panel_art/PanelArt.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <utility>

namespace
{
// The panel body is shown 1.584 times larger than its own coordinates at a
// zoom of 100 %; the four backgrounds cover zooms of 100, 200, 300 and 400 %.
constexpr double bodyScale = 1.584;

bool writePng (const juce::File& file, const juce::Image& image)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cerr << "Could not write " << file.getFullPathName() << "\n";
        return false;
    }
    return true;
}

int backgroundHeight (int zoom)
{
    return static_cast<int> (std::ceil (PanelArt::height * bodyScale * zoom));
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: echolith_panel_art OUTPUT_FOLDER\n";
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "Could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    struct Job
    {
        const char* name;
        std::function<juce::Image()> paint;
    };
    const Job jobs[] = {
        { "background.png", [] { return PanelArt::render (static_cast<int> (PanelArt::height)); } },
        { "background--sm.png", [] { return PanelArt::render (backgroundHeight (1)); } },
        { "background--md.png", [] { return PanelArt::render (backgroundHeight (2)); } },
        { "background--lg.png", [] { return PanelArt::render (backgroundHeight (3)); } },
        { "background--xl.png", [] { return PanelArt::render (backgroundHeight (4)); } },
        { "rotary_shadow.png", [] { return KnobArt::renderShadow (4); } },
    };
    for (const auto& job : jobs)
        if (! writePng (folder.getChildFile (job.name), job.paint()))
            return 1;

    // The knob filmstrips, one file per frame in a folder per size: the
    // panel decodes only the frames it shows.
    for (const auto& [name, size] : { std::pair { "rotary--sm", 32 }, std::pair { "rotary--md", 64 },
                                      std::pair { "rotary--lg", 128 }, std::pair { "rotary--xl", 256 } })
    {
        const auto strip = KnobArt::renderFilmstrip (size);
        const auto frames = folder.getChildFile (name);
        if (! frames.createDirectory())
        {
            std::cerr << "Could not create " << frames.getFullPathName() << "\n";
            return 1;
        }
        for (int frame = 0; frame < KnobArt::frameCount; ++frame)
            if (! writePng (frames.getChildFile (juce::String (frame) + ".png"),
                            strip.getClippedImage ({ frame * size, 0, size, size })))
                return 1;
    }
    return 0;
}
