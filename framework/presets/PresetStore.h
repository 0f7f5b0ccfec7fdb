#pragma once

#include "framework/presets/PresetChecks.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_core/juce_core.h>

#include <memory>

class FactoryPresets;
class PartsetDescriptor;
class PartsetLibrary;

namespace filesystem
{
class FileSystem;
class PresetFileParser;
}

// Turns library addresses and host state into checked "Program" elements:
// made by this product, not too new, and upgraded when older. It keeps the
// bank that the host last restored, whose programs are "[BkCk]" addresses.
//
// Threads: the message thread, or the program-change loader while it holds
// the message-manager lock.
class PresetStore
{
public:
    PresetStore (filesystem::FileSystem& fileSystem, filesystem::PresetFileParser& parser, FactoryPresets& factory,
                 PartsetLibrary& partsets, PresetUpgradeRoutine upgrade);

    // The element at an address, unchecked; null when nothing is there.
    std::unique_ptr<juce::XmlElement> loadXmlByUrl (const juce::String& address);

    // Throws the product's texts for a foreign, too new or unreadable
    // preset; upgrades an older one in place through the product's routine.
    void checkProgram (juce::XmlElement& element) const;

    // loadXmlByUrl, then checkProgram; null when nothing is there.
    std::unique_ptr<juce::XmlElement> loadProgram (const juce::String& address);

    // The checked "Program" of a host state; throws, never returns null.
    std::unique_ptr<juce::XmlElement> loadHostState (const void* data, int size);

    // loadHostState without keeping anything: bank becomes the state's bank,
    // or null for a single program, once the block has been read. Uses
    // nothing of the store but the stateless parser, so any thread may call
    // it while the message thread works with the store.
    std::unique_ptr<juce::XmlElement> readHostState (const void* data, int size,
                                                     std::shared_ptr<juce::XmlElement>& bank) const;

    std::shared_ptr<juce::XmlElement> getCurrentBank() const { return currentBank; }

    std::unique_ptr<juce::XmlElement> loadPartset (const PartsetDescriptor& descriptor, const juce::String& address);
    std::unique_ptr<juce::XmlElement> readPartsetXml (const PartsetDescriptor& descriptor, const juce::String& address);
    static void checkPartset (juce::XmlElement& element);

private:
    filesystem::FileSystem& fileSystem;
    filesystem::PresetFileParser& parser;
    FactoryPresets& factory;
    PartsetLibrary& partsets;
    PresetUpgradeRoutine upgrade;
    std::shared_ptr<juce::XmlElement> currentBank;

    JUCE_DECLARE_NON_COPYABLE (PresetStore)
};

// True unless the processor runs in JUCE's AAX wrapper.
bool isNotAaxWrapper (juce::AudioProcessor::WrapperType wrapperType);
