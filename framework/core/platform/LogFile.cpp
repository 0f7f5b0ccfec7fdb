#include "framework/core/platform/LogFile.h"

#include "framework/core/platform/BuildInfo.h"
#include "framework/core/platform/ProductInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <langinfo.h>
#include <locale.h>

namespace logging
{
namespace
{
const char* const lineEnd = "\r\n";

// The user's region or language, from the locale the environment names.
// JUCE's SystemStats asks by switching the whole process to that locale,
// and in JUCE 7.0.5 leaves it switched: a host would then print its numbers
// with the user's decimal comma. A locale object of its own changes nothing.
juce::String userLocaleValue (nl_item item)
{
    const auto user = newlocale (LC_ALL_MASK, "", static_cast<locale_t> (nullptr));
    if (user == static_cast<locale_t> (nullptr))
        return {};

    const auto value = juce::String::fromUTF8 (nl_langinfo_l (item, user));
    freelocale (user);
    return value;
}

juce::File locateLogFile()
{
    const auto logs = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile (".logs");
    logs.createDirectory();

    const auto folder = logs.getChildFile (productinfo::makerName);
    folder.createDirectory();

    return folder.getChildFile (juce::String (productinfo::productName) + ".log");
}

// Keeps what follows the first line break of the file's last MiB. Gives up,
// leaving the file as it was, when a stream cannot be opened, when no CR or
// LF comes before a zero byte or the end, or when the copy fails.
void trimToLastMegabyte (const juce::File& file)
{
    const auto size = file.getSize();

    if (size <= LogFile::maximumSizeOnOpening)
        return;

    juce::TemporaryFile trimmed (file);

    {
        juce::FileOutputStream output (trimmed.getFile(), 16384);
        juce::FileInputStream rawInput (file);

        if (! output.openedOk() || ! rawInput.openedOk())
            return;

        rawInput.setPosition (size - LogFile::maximumSizeOnOpening);
        juce::BufferedInputStream input (rawInput, 16384);
        char lineBreak = 0;

        while (lineBreak == 0)
        {
            const char byte = input.readByte();

            if (byte == 0)
                return;

            if (byte == '\r' || byte == '\n')
                lineBreak = byte;
        }

        output.writeByte (lineBreak);
        output.writeFromInputStream (input, -1);
        output.flush();

        if (output.getStatus().failed())
            return;
    }

    trimmed.overwriteTargetFileWithTemporary();
}

juce::String instructionSetLine()
{
    using S = juce::SystemStats;
    const std::pair<bool, const char*> features[] = {
        { S::hasMMX(), "MMX" },   { S::has3DNow(), "3DNOW" }, { S::hasSSE(), "SSE" },     { S::hasSSE2(), "SSE2" },
        { S::hasSSE3(), "SSE3" }, { S::hasSSSE3(), "SSSE3" }, { S::hasSSE41(), "SSE41" }, { S::hasSSE42(), "SSE42" },
        { S::hasAVX(), "AVX" },   { S::hasAVX2(), "AVX2" },
    };

    juce::StringArray present;

    for (const auto& [isPresent, name] : features)
        if (isPresent)
            present.add (name);

    return present.joinIntoString (" ");
}

juce::String displayLines()
{
    juce::String lines;
    int number = 0;

    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
    {
        const auto area = display.totalArea;
        lines << "DISPLAY " << ++number << " area: " << area.getX() << " " << area.getY() << " " << area.getWidth()
              << " " << area.getHeight() << " DPI: " << juce::String (display.dpi)
              << " scale: " << juce::String (display.scale) << (display.isMain ? " main" : "") << lineEnd;
    }

    return lines;
}

juce::String headerBlock()
{
    using S = juce::SystemStats;
    juce::String header;

    header << lineEnd << juce::String::repeatedString ("-", 80) << lineEnd << productinfo::productName << " "
           << productinfo::versionText << lineEnd << "OS " << S::getOperatingSystemName()
           << (S::isOperatingSystem64Bit() ? " 64-bit" : " 32-bit") << lineEnd << "REGION "
           << userLocaleValue (_NL_IDENTIFICATION_TERRITORY)
           << " language: " << userLocaleValue (_NL_IDENTIFICATION_LANGUAGE) << lineEnd
           << "SYSTEM speed: " << S::getCpuSpeedInMegahertz() << "Mhz cores: " << S::getNumCpus()
           << " memory: " << S::getMemorySizeInMegabytes() << "MB " << lineEnd << "BUILT " << buildinfo::buildTime()
           << lineEnd << instructionSetLine() << lineEnd << displayLines();

    return header;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (LogFile)

LogFile::LogFile()
    : file (locateLogFile())
{
    trimToLastMegabyte (file);

    if (! file.existsAsFile())
        file.create();

    writeRaw (headerBlock());
}

LogFile::~LogFile()
{
    writeRaw (juce::String ("Closing log file") + lineEnd);
    clearSingletonInstance();
}

void LogFile::write (const juce::String& text)
{
    writeRaw (getTimeStamp() + " - " + text + lineEnd);
}

void LogFile::writeRaw (const juce::String& text)
{
    const std::lock_guard<std::mutex> hold (lock);
    juce::FileOutputStream output (file, 256);

    if (output.openedOk())
    {
        output.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        output.flush();
    }
}

juce::String getTimeStamp()
{
    return juce::Time::getCurrentTime().formatted ("%d %b %Y %H:%M:%S");
}
} // namespace logging
