// Reading and writing the preferences file: the time per entry stays the
// same from 10,000 to 100,000 entries (items_per_second), so both are
// linear in the file's size, though the program reads no file of more than
// preferences::maxEntries entries. Refusing a file of 150,000 entries costs
// one pass of the XML reader. Opening and closing the processor with such a
// file in place, against one with a few keys, is the load a host sees.
// The list of favourites, one value of the file, is read in linear time
// too. Under callgrind, writeAll and readAll alone: benchmarks/README.md.
#include "framework/core/platform/PreferencesFormat.h"
#include "framework/presets/URLs.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <string>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
// About the size per entry of the file that froze the host: 13.8 MB for
// 150,000 entries.
std::string fileWithEntries (int count)
{
    const std::string value (64, 'v');
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";
    for (int i = 0; i < count; ++i)
        text += "  <VALUE name=\"Key" + std::to_string (i) + "\" val=\"" + value + "\"/>\n";
    return text + "</PROPERTIES>\n";
}

juce::StringPairArray valuesWithEntries (int count)
{
    const auto text = fileWithEntries (count);
    const auto values = preferences::readValues (text.data(), text.size(), static_cast<std::size_t> (count));
    juce::StringPairArray set (false);
    set.addMap (*values);
    return set;
}

// What a save does before the bytes go to disk.
__attribute__ ((noinline)) juce::MemoryBlock writeAll (const juce::StringPairArray& values)
{
    juce::MemoryOutputStream text;
    preferences::createDocument (values).writeTo (text);
    return text.getMemoryBlock();
}

// What opening does with the bytes it read.
__attribute__ ((noinline)) int readAll (const std::string& text, std::size_t entryLimit)
{
    juce::PropertySet set (false);
    if (const auto values = preferences::readValues (text.data(), text.size(), entryLimit))
        set.getAllProperties().addMap (*values);
    return set.getAllProperties().size();
}

void write (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    const auto values = valuesWithEntries (count);
    for (auto _ : state)
        benchmark::DoNotOptimize (writeAll (values).getSize());
    state.SetItemsProcessed (state.iterations() * count);
}

void read (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    const auto text = fileWithEntries (count);
    for (auto _ : state)
        benchmark::DoNotOptimize (readAll (text, static_cast<std::size_t> (count)));
    state.SetItemsProcessed (state.iterations() * count);
}

void refuse (benchmark::State& state)
{
    const auto text = fileWithEntries (static_cast<int> (state.range (0)));
    for (auto _ : state)
        benchmark::DoNotOptimize (readAll (text, preferences::maxEntries));
}

// A "Favourites" value of that many user presets, each in a folder of its
// own, one in ten stored twice in another case (which reading drops).
void readFavourites (benchmark::State& state)
{
    const auto count = static_cast<int> (state.range (0));
    juce::StringArray addresses;
    for (int i = 0; i < count; ++i)
        addresses.add ("[User]/Folder " + juce::String (i % 100) + "/Preset " + juce::String (i) + ".xml");
    for (int i = 0; i < count; i += 10)
        addresses.add (addresses[i].toUpperCase());
    const auto text = URLs (addresses).joinWithCommas();
    for (auto _ : state)
        benchmark::DoNotOptimize (URLs::fromCommaSeparated (text).size());
    state.SetItemsProcessed (state.iterations() * count);
}

// A fresh home for the processor's files, never the user's.
struct ProcessorHome
{
    ProcessorHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", folder.getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    }
    ~ProcessorHome() { folder.deleteRecursively(); }

    const juce::File folder { juce::File::createTempFile ("echolith-bench-home") };
};

void openProcessor (benchmark::State& state)
{
    ProcessorHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    const auto text = fileWithEntries (static_cast<int> (state.range (0)));
    const auto preferences = home.folder.getChildFile (".config/Brinmoor");

    for (auto _ : state)
    {
        state.PauseTiming();
        preferences.deleteRecursively();
        preferences.createDirectory();
        preferences.getChildFile ("Echolith.xml").replaceWithData (text.data(), text.size());
        state.ResumeTiming();

        delete createPluginFilter();
    }
}
} // namespace

BENCHMARK (write)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (read)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (readFavourites)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
BENCHMARK (refuse)->Arg (150000)->Unit (benchmark::kMillisecond);
BENCHMARK (openProcessor)->Arg (20)->Arg (150000)->Unit (benchmark::kMillisecond);
