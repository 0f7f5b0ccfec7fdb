/*
 * Turns an address into an XML element by testing its kind in turn and reading from a file, from a
 * bank or from the factory presets. loadProgram and loadPartset run the checks after that raw
 * read. Host state takes its own path: readHostState parses and checks a block and hands back its
 * bank, and loadHostState keeps that bank in currentBank, where later current-bank addresses find
 * their programs.
 */
#include "framework/presets/PresetStore.h"

#include "framework/presets/FactoryPresets.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/PartsetLibrary.h"
#include "framework/presets/PresetChecks.h"
#include "framework/presets/PresetFileParser.h"
#include "framework/presets/PresetMessages.h"

#include <limits>
#include <stdexcept>

namespace
{
// The program number after the address's last "/": its leading digits, 0
// when there are none. Too many digits saturate rather than wrap.
int addressNumber (const juce::String& address)
{
    // The piece is kept alive while its characters are read.
    const auto piece = address.fromLastOccurrenceOf ("/", false, false);
    auto text = piece.getCharPointer();
    long long number = 0;
    while (juce::CharacterFunctions::isDigit (*text))
    {
        // Before each step number is at most the int maximum, so the product always fits a long
        // long. For "12abc" it goes 1, then 12, and stops at "a".
        number = number * 10 + (*text - '0');
        if (number > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        ++text;
    }
    return static_cast<int> (number);
}

} // namespace

PresetStore::PresetStore (filesystem::FileSystem& files, filesystem::PresetFileParser& fileParser,
                          FactoryPresets& factoryPresets, PartsetLibrary& partsetLibrary,
                          PresetUpgradeRoutine upgradeRoutine)
    : fileSystem (files),
      parser (fileParser),
      factory (factoryPresets),
      partsets (partsetLibrary),
      upgrade (upgradeRoutine)
{
}

std::unique_ptr<juce::XmlElement> PresetStore::loadXmlByUrl (const juce::String& address)
{
    // Only the bank kinds below use the number; for a single-preset file it is ignored.
    const int number = addressNumber (address);

    if (filesystem::isUserUrl (address))
        return filesystem::loadXmlFile (parser, fileSystem.resolveUrl (address));

    if (filesystem::isUserBankUrl (address))
    {
        // The bank is held only until the return, so another program of the same file goes through
        // the loader again.
        const auto bank = filesystem::loadBankXmlFile (parser, fileSystem.resolveUrl (address));
        return extractBankProgram (bank.get(), number);
    }

    // The pointer passed on is null until a host state that holds a bank has been loaded, and
    // again after one with a single program.
    if (filesystem::isCurrentBankUrl (address))
        return extractBankProgram (currentBank.get(), number);

    if (filesystem::isUserFxpUrl (address))
        return filesystem::loadFxpFile (parser, fileSystem.resolveUrl (address));

    if (filesystem::isUserFxbUrl (address))
    {
        auto document = filesystem::loadFxbFile (parser, fileSystem.resolveUrl (address));
        // Number 0, which an address without digits after its last "/" also gives, means the whole
        // document; other numbers pick a program from it.
        if (number == 0)
            return document;
        return extractBankProgram (document.get(), number);
    }

    if (filesystem::isFactoryUrl (address))
        return extractBankProgram (factory.getBank(), number);

    return nullptr;
}

void PresetStore::checkProgram (juce::XmlElement& element) const
{
    checkPresetProgram (element, upgrade);
}

std::unique_ptr<juce::XmlElement> PresetStore::loadProgram (const juce::String& address)
{
    auto element = loadXmlByUrl (address);
    if (element != nullptr)
        checkProgram (*element);
    return element;
}

std::unique_ptr<juce::XmlElement> PresetStore::loadHostState (const void* data, int size)
{
    // A second reference: readHostState may reset it while currentBank still holds the old bank.
    auto bank = currentBank;
    try
    {
        auto program = readHostState (data, size, bank);
        currentBank = std::move (bank);
        return program;
    }
    catch (...)
    {
        // On failure this is the old bank if the block was unreadable, otherwise whatever the new
        // state brought, even though its program was refused.
        currentBank = std::move (bank);
        throw;
    }
}

std::unique_ptr<juce::XmlElement> PresetStore::readHostState (const void* data, int size,
                                                              std::shared_ptr<juce::XmlElement>& bank) const
{
    // The size test keeps a negative int from turning into a huge size_t.
    auto element = size > 0 ? parser.readStateBlock (data, static_cast<std::size_t> (size)) : nullptr;
    if (element == nullptr)
        throw std::runtime_error (presetmessages::invalidHostState());

    // Reset only once the block has parsed, so an unreadable one leaves the caller's bank alone.
    bank.reset();

    std::unique_ptr<juce::XmlElement> program;
    if (element->hasTagName ("Bank"))
    {
        bank = std::shared_ptr<juce::XmlElement> (std::move (element));
        // A missing attribute selects the first child; 2 selects the third. A negative index or
        // one past the last child refuses the state.
        const int index = bank->getIntAttribute ("CurrentProgram", 0);
        const auto* chosen = index >= 0 ? bank->getChildElement (index) : nullptr;
        if (chosen == nullptr)
            throw std::runtime_error (presetmessages::invalidHostState());
        // A copy, because checkProgram may upgrade the element in place and the bank must keep its
        // program as read.
        program = std::make_unique<juce::XmlElement> (*chosen);
    }
    else
    {
        program = std::move (element);
    }

    if (! program->hasTagName ("Program"))
        throw std::runtime_error (presetmessages::invalidHostState());

    checkProgram (*program);
    return program;
}

std::unique_ptr<juce::XmlElement> PresetStore::readPartsetXml (const PartsetDescriptor& descriptor,
                                                               const juce::String& address)
{
    if (filesystem::isPartsetUrl (address))
        return filesystem::loadXmlFile (parser, fileSystem.resolveUrl (address));

    // The descriptor's name picks the factory bank; the address supplies only the number within
    // it.
    if (filesystem::isFactoryPartsetUrl (address))
        return extractBankProgram (partsets.findByName (descriptor.getName()), addressNumber (address));

    return nullptr;
}

std::unique_ptr<juce::XmlElement> PresetStore::loadPartset (const PartsetDescriptor& descriptor,
                                                            const juce::String& address)
{
    auto element = readPartsetXml (descriptor, address);
    if (element != nullptr)
        checkPartset (*element);
    return element;
}

void PresetStore::checkPartset (juce::XmlElement& element)
{
    checkPresetPartset (element);
}

bool isNotAaxWrapper (juce::AudioProcessor::WrapperType wrapperType)
{
    return wrapperType != juce::AudioProcessor::wrapperType_AAX;
}
