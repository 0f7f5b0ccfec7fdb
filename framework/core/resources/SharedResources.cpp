/*
 * Loads the embedded packages once, in the constructor, and answers lookups by passing UTF-8 paths
 * to the registry. Each package is copied into a memory block that the blocks array owns, and the
 * registry's packages point into those blocks, so the blocks must stay unchanged as long as the
 * registry lives. A package that is refused ends the loading, with its message in the log.
 */
#include "framework/core/resources/SharedResources.h"

#include "framework/core/platform/LogFile.h"

#include <stdexcept>

JUCE_IMPLEMENT_SINGLETON (SharedResources)

namespace
{
juce::StringArray toStringArray (const std::vector<std::string>& names)
{
    juce::StringArray result;
    for (const auto& name : names)
        result.add (juce::String::fromUTF8 (name.data(), int (name.size())));
    return result;
}

std::string toUtf8 (const juce::String& text)
{
    return text.toStdString();
}
} // namespace

SharedResources::SharedResources (const std::vector<EmbeddedPackage>& packages)
    : registry (std::make_unique<BundleRegistry>())
{
    // Without a log file the packages still load; nothing is written.
    auto* const logFile = logging::LogFile::getInstance();
    const auto log = [logFile] (const juce::String& text)
    {
        if (logFile != nullptr)
            logFile->write (text);
    };
    log ("Loading static shared resources");
    try
    {
        for (const auto& package : packages)
        {
            const juce::String fileName (package.fileName);
            // "plugin.bpk" becomes the bundle name "plugin"; the four characters are cut without
            // being looked at.
            const auto bundle = fileName.dropLastCharacters (4);
            auto block = std::make_unique<juce::MemoryBlock>();
            log ("Loading file " + bundle + ".bpk");
            block->append (package.start, size_t (package.end - package.start));
            registry->add (toUtf8 (bundle), std::uint32_t (block->getSize()),
                           static_cast<const std::uint8_t*> (block->getData()));
            // Handed over only after add() accepts the bytes; if add() throws, the unique_ptr
            // frees the block and no registered package refers to it.
            blocks.add (block.release());
        }
        log ("Static shared resources loaded OK");
    }
    catch (const std::runtime_error& e)
    {
        log (e.what());
    }
}

SharedResources::~SharedResources()
{
    clearSingletonInstance();
    // The registry goes first because its packages point into the blocks.
    registry.reset();
    blocks.clear();
}

ResourceData SharedResources::getResource (const juce::String& path) const
{
    return registry->get (toUtf8 (path));
}

bool SharedResources::exists (const juce::String& path) const
{
    return registry->exists (toUtf8 (path));
}

juce::StringArray SharedResources::listFiles (const juce::String& path) const
{
    return toStringArray (registry->listFiles (toUtf8 (path)));
}

juce::StringArray SharedResources::listDirectories (const juce::String& path) const
{
    return toStringArray (registry->listDirectories (toUtf8 (path)));
}

juce::String SharedResources::getPlatformBundleName()
{
    return "linux32";
}
