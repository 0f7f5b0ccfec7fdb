#include "framework/core/platform/PreferencesFile.h"

#include "framework/core/platform/FileSetAside.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFormat.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/core/platform/XdgFolder.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/core/platform/RegularFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace preferences
{
namespace
{
constexpr int saveDelayMs = 3000;

// JUCE's options for a properties file, kept to find the legacy files where
// JUCE put them by default.
juce::PropertiesFile::Options makeOptions (const juce::String& folderName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = productinfo::productName;
    options.filenameSuffix = "xml";
    options.folderName = folderName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    return options;
}

void report (const Log& log, const juce::String& text)
{
    if (log)
        log (text);
}

juce::String configFolder()
{
    return xdgBaseFolder ("XDG_CONFIG_HOME", ".config") + "/" + productinfo::makerName;
}

struct FileContent
{
    filesystem::FileRead state;
    Values values;
    std::optional<filesystem::FileIdentity> identity;
};

FileContent readFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    std::optional<filesystem::FileIdentity> identity;
    const auto read = filesystem::readRegularFile (file, filesystem::maxPresetFileSize, bytes, &identity);
    if (read != filesystem::FileRead::read)
        return { read, {}, identity };

    auto values = readValues (static_cast<const char*> (bytes.getData()), bytes.getSize());
    if (! values)
        return { filesystem::FileRead::refused, {}, identity };
    return { read, std::move (*values), identity };
}

// The most times the file is read: each time but the first, another
// instance had put a new file in its place, saved whole.
constexpr int maxReadings = 8;

// Every file a set-aside leaves under another name is logged with that name,
// the file read and any file of another instance that it moved by mistake.
void reportAside (const Log& log, const FileAside& aside)
{
    if (aside.where != juce::File())
        report (log, "Preferences file could not be read, set aside as " + aside.where.getFullPathName());
    if (aside.strayed != juce::File())
        report (log, "Preferences file saved by another instance was moved with it and could not be put back, left as "
                         + aside.strayed.getFullPathName());
    if (aside.secondName != juce::File())
    {
        // Where the file read could not be moved, the second name is its own.
        const auto whose =
            aside.outcome == FileAside::Outcome::failed ? "that could not be read" : "saved by another instance";
        report (log, juce::String ("Preferences file ") + whose + " also got the name "
                         + aside.secondName.getFullPathName() + ", which stays");
    }
}

// A file that does not read is moved aside, under a name no earlier bad
// file holds, so that the next save does not destroy what it held and the
// user can recover it; the preferences start empty. The program and the
// plug-in may start together on one bad file: where another instance set
// it aside and saved its own meanwhile, that file is read instead. Where the
// file cannot be moved, or another bad one took its place each time it was
// read, the preferences live in memory only (the path then comes back null).
juce::File readOrSetAside (const juce::File& file, FileContent& content, const Log& log)
{
    bool couldMove = true;
    for (int reading = 1; content.state == filesystem::FileRead::refused && reading < maxReadings; ++reading)
    {
        if (! content.identity)
        {
            couldMove = false;
            break;
        }
        const auto aside = setFileAside (file, *content.identity);
        reportAside (log, aside);
        if (aside.outcome == FileAside::Outcome::setAside)
        {
            content = {};
            return file;
        }
        if (aside.outcome == FileAside::Outcome::failed)
        {
            couldMove = false;
            break;
        }
        content = readFile (file);
    }
    if (content.state != filesystem::FileRead::refused)
        return file;

    report (log, couldMove ? "Preferences file kept changing while it was read and set aside, changes stay in memory"
                           : "Preferences file could not be read nor set aside, changes stay in memory");
    content = {};
    return {};
}

// The copy is written at once, and a legacy file removed only after that
// write succeeded and read back whole, so a crash or a full disk cannot
// lose the old values. A legacy file that does not read is left where it is,
// and so is one that an older version, still running, saved again
// meanwhile: the name goes only while it leads to the file read.
void bringInLegacyFiles (PreferencesStore& preferences, const juce::Array<juce::File>& legacyFiles, const Log& log)
{
    std::vector<std::pair<juce::File, filesystem::FileIdentity>> copied;

    for (const auto& legacy : legacyFiles)
    {
        if (! legacy.existsAsFile() || ! isOwnedByUser (legacy))
            continue;

        const auto old = readFile (legacy);
        if (old.state != filesystem::FileRead::read || ! old.identity)
            continue;

        preferences.getAllProperties().addMap (old.values);
        copied.emplace_back (legacy, *old.identity);
    }

    if (copied.empty() || ! preferences.save())
        return;

    for (const auto& [legacy, read] : copied)
    {
        juce::File strayed;
        removeFileName (legacy, read, strayed);
        if (strayed != juce::File())
            report (log, "Older preferences file saved again while it was copied could not be put back, left as "
                             + strayed.getFullPathName());
    }
}

// After a change of the major or minor version a chosen factory default is
// forgotten (factory numbering may have changed); a user preset stays.
void applyVersionRule (juce::PropertySet& preferences)
{
    const auto stored = preferences.getValue ("Version");
    if (stored.isNotEmpty())
    {
        const auto old = juce::StringArray::fromTokens (stored, ".", {});
        const auto current = juce::StringArray::fromTokens (productinfo::versionText, ".", {});

        if ((old[0] != current[0] || old[1] != current[1])
            && filesystem::isFactoryUrl (getDefaultPreset (&preferences)))
            preferences.setValue ("DefaultPreset", juce::String());
    }

    preferences.setValue ("Version", productinfo::versionText);
}

void renameOldKeys (juce::PropertySet& preferences)
{
    static const char* const renames[][2] = {
        { "fullScreen", "FullScreen" },
        { "windowX", "WindowX" },
        { "windowY", "WindowY" },
    };

    for (const auto& rename : renames)
    {
        if (! preferences.containsKey (rename[0]))
            continue;

        const auto value = preferences.getValue (rename[0]);
        preferences.removeValue (rename[0]);
        preferences.setValue (rename[1], value);
    }
}
}

juce::File getPreferencesFile()
{
    return juce::File (configFolder()).getChildFile (juce::String (productinfo::productName) + ".xml");
}

juce::Array<juce::File> getLegacyFiles()
{
    auto options = makeOptions (productinfo::makerName);
    const auto personal = options.getDefaultFile();
    options.commonToAllUsers = true;
    return { personal, options.getDefaultFile() };
}

std::unique_ptr<PreferencesStore> open (const Log& log)
{
    return open (getPreferencesFile(), getLegacyFiles(), log);
}

std::unique_ptr<PreferencesStore> open (const juce::File& file, const juce::Array<juce::File>& legacyFiles,
                                        const Log& log)
{
    auto content = readFile (file);
    const bool firstStart = content.state == filesystem::FileRead::missing && ! file.exists();
    auto preferences = std::make_unique<PreferencesStore> (readOrSetAside (file, content, log), saveDelayMs, log);
    preferences->getAllProperties().addMap (content.values);

    if (firstStart)
        bringInLegacyFiles (*preferences, legacyFiles, log);

    applyVersionRule (*preferences);
    renameOldKeys (*preferences);
    return preferences;
}

bool isOwnedByUser (const juce::File& file)
{
    struct stat info
    {
    };
    return lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode) && info.st_uid == geteuid();
}
} // namespace preferences
