#include "tests/framework/core/resources/ScopedSharedResources.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/ErrorText.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// A holder that counts how often it makes an object from bytes.
template <typename Holder, typename T>
class Counting : public Holder
{
public:
    int made = 0;

protected:
    std::unique_ptr<T> create(const ResourceData& resource) override
    {
        ++made;
        return Holder::create(resource);
    }
};

std::string pngOfSize(int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return std::string(static_cast<const char*>(out.getData()), out.getDataSize());
}

class ResourceHolderTest : public testing::Test
{
protected:
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;
    const PackageBytes framework = packageOf(
        { { "undo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                        R"(<path d="M1 1 L7 1 L7 7 Z" fill="#000"/></svg>)" } });
    const PackageBytes plugin = packageOf({ { "dot.png", pngOfSize(3, 2) },
                                            { "noise.bin", "\x01\x02\x03 neither picture nor drawing" },
                                            { "text.txt", std::string("caf\xe9\0tail", 8) } });
    const ScopedSharedResources resources { { embed("framework.bpk", framework),
                                              embed("plugin.bpk", plugin) } };
};
} // namespace

TEST_F(ResourceHolderTest, MakesEachResourceOnce)
{
    Counting<StringResourceHolder, juce::String> holder;
    const auto* first = holder.get("plugin/text.txt");
    EXPECT_EQ(holder.get("plugin/text.txt"), first);
    EXPECT_EQ(holder.made, 1);
}

TEST_F(ResourceHolderTest, AMissingResourceThrowsEveryTimeAndIsNeverCached)
{
    Counting<StringResourceHolder, juce::String> holder;
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(errorOf([&] { holder.get("plugin/button_off.png"); }),
                  "Could not find file button_off.png");
    EXPECT_EQ(errorOf([&] { holder.get("nosuch/x.txt"); }), "Could not find file nosuch/x.txt");
    EXPECT_EQ(holder.made, 0);
}

TEST_F(ResourceHolderTest, TextIsOneCharacterPerByteUpToTheFirstZero)
{
    const auto* text = StringResourceHolder::getInstance()->get("plugin/text.txt");
    EXPECT_EQ(*text, juce::String(juce::CharPointer_UTF8("caf\xc3\xa9")));
}

TEST_F(ResourceHolderTest, TwoDrawingRequestsGetIndependentCopiesParsedOnce)
{
    Counting<SvgResourceHolder, juce::Drawable> holder;
    const auto first = holder.getDrawable("framework/undo.svg");
    const auto second = holder.getDrawable("framework/undo.svg");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<juce::DrawableComposite*>(first.get()), nullptr);
    EXPECT_EQ(holder.made, 1);

    first->setAlpha(0.25f);
    EXPECT_EQ(second->getAlpha(), 1.0f);
    EXPECT_EQ(holder.get("framework/undo.svg")->getAlpha(), 1.0f);
}

TEST_F(ResourceHolderTest, BytesThatMakeNoDrawingAreKeptAsNone)
{
    Counting<SvgResourceHolder, juce::Drawable> holder;
    EXPECT_EQ(holder.getDrawable("plugin/noise.bin"), nullptr);
    EXPECT_EQ(holder.getDrawable("plugin/noise.bin"), nullptr);
    EXPECT_EQ(holder.made, 1);
}

TEST_F(ResourceHolderTest, ImagesDecodeOnceAndUndecodableBytesStayNull)
{
    auto* holder = ImageResourceHolder::getInstance();
    const auto& dot = holder->getImage("plugin/dot.png");
    EXPECT_EQ(dot.getBounds(), juce::Rectangle<int>(0, 0, 3, 2));
    EXPECT_EQ(&holder->getImage("plugin/dot.png"), &dot);

    const auto& noise = holder->getImage("plugin/noise.bin");
    EXPECT_TRUE(noise.isNull());
    EXPECT_EQ(&holder->getImage("plugin/noise.bin"), &noise);
}

TEST_F(ResourceHolderTest, SingletonsAreMadeAgainAfterDeletion)
{
    const auto* first = SvgResourceHolder::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SvgResourceHolder::getInstance(), first);
    SvgResourceHolder::deleteInstance();
    EXPECT_EQ(SvgResourceHolder::getInstanceWithoutCreating(), nullptr);
    ASSERT_NE(SvgResourceHolder::getInstance(), nullptr);
    EXPECT_NE(SvgResourceHolder::getInstance()->getDrawable("framework/undo.svg"), nullptr);
}

TEST_F(ResourceHolderTest, ConcurrentRequestsShareOneObject)
{
    Counting<StringResourceHolder, juce::String> holder;
    std::vector<const juce::String*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&holder, &slot] { slot = holder.get("plugin/text.txt"); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.front()), 8);
    EXPECT_EQ(holder.made, 1);
}
