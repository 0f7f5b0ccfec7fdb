// What opening the panel costs a host: createEditor, the zoom, and the first
// full paint, measured in one process with a fresh processor.
//
//   bench_editor_open [--scale S] [--editors N]
//
// Opens N editors (default 2) one after the other on the same processor,
// each kept open, at the zoom S (default 1.0), and prints the resident memory
// each one added, then what closing them all gave back. Under callgrind the
// instructions of the first editor alone are the function measureOpening:
//
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*measureOpening*' bench_editor_open --scale 1.0 --editors 1
//
// (one command; benchmarks/README.md has it whole).
#include "framework/editor/EditorBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return static_cast<double> (resident) * static_cast<double> (sysconf (_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// From createEditor to the end of the first full paint: the editor at its
// zoom, painted whole into an image as a window's first paint would be.
__attribute__ ((noinline)) juce::AudioProcessorEditor* measureOpening (juce::AudioProcessor& processor, double scale)
{
    auto* editor = processor.createEditorIfNeeded();
    if (auto* shell = dynamic_cast<EditorBase*> (editor))
        shell->setScale (scale);
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, true);
    return editor;
}
}

int main (int argc, char* argv[])
{
    double scale = 1.0;
    int editors = 2;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp (argv[i], "--scale") == 0)
            scale = std::atof (argv[i + 1]);
        else if (std::strcmp (argv[i], "--editors") == 0)
            editors = std::atoi (argv[i + 1]);
    }

    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<std::unique_ptr<juce::AudioProcessor>> processors;
    std::vector<std::unique_ptr<juce::AudioProcessorEditor>> opened;
    processors.emplace_back (createPluginFilter());
    // A second processor, as a host with two instances has: each opens one
    // editor after the first instance's.
    for (int i = 1; i < editors; ++i)
        processors.emplace_back (createPluginFilter());

    const auto start = residentMegabytes();
    std::printf ("resident before the first editor: %.1f MB\n", start);
    auto last = start;
    for (int i = 0; i < editors; ++i)
    {
        opened.emplace_back (measureOpening (*processors[size_t (i)], scale));
        const auto now = residentMegabytes();
        std::printf ("editor %d at %.0f %%: +%.1f MB\n", i + 1, scale * 100.0, now - last);
        last = now;
    }
    opened.clear();
    std::printf ("after closing them: %+.1f MB against before the first\n", residentMegabytes() - start);
    return 0;
}
