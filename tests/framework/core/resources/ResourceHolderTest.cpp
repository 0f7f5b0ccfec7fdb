/*
 * Checks that a holder makes one object per resource, keeps it for later requests and hands the
 * same pointer to concurrent callers. The fixture puts a hand-packed bundle behind the shared
 * resources, and a counting holder shows how often an object was really made.
 */
#include "tests/framework/core/resources/CountingHolder.h"
#include "tests/framework/core/resources/ScopedSharedResources.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
class ResourceHolderTest : public testing::Test
{
protected:
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    // The explicit length of 8 carries bytes past the embedded zero, where a plain literal would
    // end. The package comes before the scope below, which points into its bytes.
    const PackageBytes plugin = packageOf ({ { "text.txt", std::string ("caf\xe9\0tail", 8) } });
    const ScopedSharedResources resources { { embed ("plugin.bpk", plugin) } };
};
} // namespace

TEST_F (ResourceHolderTest, MakesEachResourceOnce)
{
    Counting<StringResourceHolder, juce::String> holder;
    const auto* first = holder.get ("plugin/text.txt");
    EXPECT_EQ (holder.get ("plugin/text.txt"), first);
    EXPECT_EQ (holder.made, 1);
}

TEST_F (ResourceHolderTest, AMissingResourceThrowsEveryTimeAndIsNeverCached)
{
    Counting<StringResourceHolder, juce::String> holder;
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ (errorOf ([&] { holder.get ("plugin/button_off.png"); }), "Could not find file button_off.png");
    EXPECT_EQ (errorOf ([&] { holder.get ("nosuch/x.txt"); }), "Could not find file nosuch/x.txt");
    // The lookup throws before create() is reached, so the count stays 0.
    EXPECT_EQ (holder.made, 0);
}

TEST_F (ResourceHolderTest, TextIsOneCharacterPerByteUpToTheFirstZero)
{
    const auto* text = StringResourceHolder::getInstance()->get ("plugin/text.txt");
    // Byte 0xe9 becomes the character U+00E9, which is c3 a9 in UTF-8.
    EXPECT_EQ (*text, juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9")));
}

TEST_F (ResourceHolderTest, ConcurrentRequestsShareOneObject)
{
    Counting<StringResourceHolder, juce::String> holder;
    // Sized beforehand, so each thread's reference to its own slot stays valid.
    std::vector<const juce::String*> seen (8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back ([&holder, &slot] { slot = holder.get ("plugin/text.txt"); });
    // The results and the count are read only after every thread has ended.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (std::count (seen.begin(), seen.end(), seen.front()), 8);
    EXPECT_EQ (holder.made, 1);
}
