/*
 * Turns banks and library folders into preset descriptors and hands on those that match the
 * criteria. The two bank scanners share scanBank, which walks a bank already in memory. The folder
 * scanners resolve an address to a directory, and scanFiles reads its .xml, .fxb and .fxp files
 * through one function for each kind. Entries pass through offer into a PresetBatch local to the
 * pass, so leftovers go out when that pass ends. Folder scans ask the current thread between files
 * whether to stop.
 */
#include "framework/presets/presetfinder/Scanners.h"

#include "framework/core/platform/Preferences.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/LibraryListing.h"
#include "framework/presets/PresetChecks.h"
#include "framework/presets/PresetFileParser.h"
#include "framework/presets/XmlReader.h"
#include "framework/presets/presetfinder/PresetBatch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace presetfinder
{
namespace
{
// Gives false on a thread that is not a JUCE thread, such as the message thread, so a scan run
// there goes on to its end.
bool shouldExit()
{
    return juce::Thread::currentThreadShouldExit();
}

// Names are compared in lower case; names equal ignoring case keep no
// particular order.
struct FileNameComparator
{
    bool operator() (const juce::File& a, const juce::File& b) const
    {
        return a.getFileName().toLowerCase() < b.getFileName().toLowerCase();
    }
};

// The default name stands in only for a missing "Name" attribute; one that is present but empty
// stays empty.
PresetDescriptor describe (const juce::XmlElement& program, const juce::String& url, const juce::String& parentUrl,
                           int kind, bool inBank, const juce::String& defaultName)
{
    PresetDescriptor entry;
    entry.url = url;
    entry.parentUrl = parentUrl;
    entry.name = program.getStringAttribute ("Name", defaultName);
    entry.tags = program.getStringAttribute ("Tags");
    entry.author = program.getStringAttribute ("Author");
    entry.notes = program.getStringAttribute ("Notes");
    entry.kind = kind;
    entry.inBank = inBank;
    return entry;
}

// The notes are not passed to the criteria, so words found only there do not make a match.
void offer (PresetBatch& batch, const SearchCriteria& criteria, const PresetDescriptor& entry)
{
    if (criteria.matches (entry.url, entry.name, entry.tags, entry.author))
        batch.add (entry);
}

void scanBank (const juce::XmlElement& bank, const juce::String& prefix, int kind, bool inBank, const URLs& deleted,
               const SearchCriteria& criteria, Callback& callback)
{
    PresetBatch batch (callback);
    int number = 0;
    for (auto* child : bank.getChildIterator())
    {
        // Counted before the tag is looked at, so the number is the place among all children, from
        // 1. With a program, another element and a program, the addresses end in /1 and /3.
        ++number;
        if (! child->hasTagName ("Program"))
            continue;

        const auto url = prefix + "/" + juce::String (number);
        // Compared by full address. A deleted program still uses up its number, so those after it
        // keep their addresses.
        if (deleted.contains (url))
            continue;

        offer (batch, criteria, describe (*child, url, prefix, kind, inBank, "untitled"));
    }
}

// What one library file adds to the scan: the folder's address, the file's
// own address with "[User]" in front, and its time.
struct FileInFolder
{
    FileInFolder (const juce::String& folder, const juce::File& file)
        : folderUrl (folder),
          url (filesystem::joinPath (folder, file.getFileName())),
          time (file.getLastModificationTime().toMilliseconds())
    {
    }

    PresetDescriptor describe (const juce::XmlElement& program, const char* prefix, const juce::String& suffix,
                               int kind, bool inBank) const
    {
        // Only the entry's own address gets the new prefix and the suffix; the parent stays the
        // folder's address as it was given. The default name is empty because callers offer only
        // programs that pass isNamed.
        auto entry = presetfinder::describe (program, filesystem::replacePrefix (url, prefix) + suffix, folderUrl, kind,
                                             inBank, {});
        entry.hasFileTime = true;
        entry.fileTime = time;
        return entry;
    }

    // A reference, so the folder's address must outlive this object. scanFiles makes one for each
    // file within a single call, which keeps to that.
    const juce::String& folderUrl;
    const juce::String url;
    const juce::int64 time;
};

// A missing name and an empty one both fail, so files do not yield the "untitled" entries that
// scanBank gives.
bool isNamed (const juce::XmlElement& program)
{
    return program.getStringAttribute ("Name").isNotEmpty();
}

// Gives false when the scan must stop.
bool offerBankPrograms (const juce::XmlElement& bank, const FileInFolder& file, const char* prefix, int kind,
                        PresetBatch& batch, const SearchCriteria& criteria)
{
    // Unnamed children are counted but not offered: if the second of three has no name, the third
    // still ends in /3.
    int number = 0;
    for (auto* child : bank.getChildIterator())
    {
        ++number;
        if (shouldExit())
            return false;
        if (isNamed (*child))
            offer (batch, criteria, file.describe (*child, prefix, "/" + juce::String (number), kind, true));
    }
    return true;
}

// Gives true for a file that is skipped, be it empty, malformed or of another application, so that
// one such file does not end the folder's scan. False comes only from a stop request inside a
// bank.
bool scanDocument (const filesystem::PresetFileParser& parser, const FileInFolder& file, const juce::File& path,
                   PresetBatch& batch, const SearchCriteria& criteria)
{
    const auto text = parser.readText (path, filesystem::PresetFileParser::xmlText);
    if (text.isEmpty())
        return true;

    // Read whole: a file that would not load is not offered.
    const auto document = xmlreader::parse (text);
    // The null test must stay first, since the second half reads the document.
    if (document == nullptr || ! isOwnApplication (document->getStringAttribute ("Application")))
        return true;

    if (document->hasTagName ("Bank"))
        return offerBankPrograms (*document, file, filesystem::userBankPrefix, PresetDescriptor::userBankProgram, batch,
                                  criteria);

    if (document->hasTagName ("Program") && isNamed (*document))
        offer (batch, criteria,
               file.describe (*document, filesystem::userPrefix, {}, PresetDescriptor::userProgram, false));
    return true;
}

// Follows scanDocument's rule: true means go on with the next file, even when this one gave
// nothing.
bool scanFxb (const filesystem::PresetFileParser& parser, const FileInFolder& file, const juce::File& path,
              PresetBatch& batch, const SearchCriteria& criteria)
{
    const auto document = filesystem::readFxbChunk (parser, path.getFullPathName());
    if (document == nullptr || ! isOwnApplication (document->getStringAttribute ("Application")))
        return true;

    if (document->hasTagName ("Bank"))
        return offerBankPrograms (*document, file, filesystem::userFxbPrefix, PresetDescriptor::fxbBankProgram, batch,
                                  criteria);

    // A single program inside an .fxb file gets /0, which cannot clash with the programs of a
    // bank, as those are numbered from 1.
    if (document->hasTagName ("Program") && isNamed (*document))
        offer (batch, criteria,
               file.describe (*document, filesystem::userFxbPrefix, "/0", PresetDescriptor::vstProgram, false));
    return true;
}

// Offers at most one entry and has no loop to break off, so it returns nothing and scanFiles asks
// about stopping itself. A bank inside an .fxp file is passed over.
void scanFxp (const filesystem::PresetFileParser& parser, const FileInFolder& file, const juce::File& path,
              PresetBatch& batch, const SearchCriteria& criteria)
{
    const auto document = filesystem::readFxpChunk (parser, path.getFullPathName());
    if (document != nullptr && isOwnApplication (document->getStringAttribute ("Application"))
        && document->hasTagName ("Program") && isNamed (*document))
        offer (batch, criteria,
               file.describe (*document, filesystem::userFxpPrefix, {}, PresetDescriptor::vstProgram, false));
}

// An empty juce::File means there is no such folder; callers compare with that before they list
// anything.
juce::File existingFolder (const filesystem::FileSystem& fileSystem, const juce::String& folderUrl)
{
    const auto path = fileSystem.resolveUrl (folderUrl);
    if (path.isEmpty() || ! fileSystem.directoryExists (path))
        return {};
    return juce::File (path);
}

// Listed as JUCE lists, which folds case when it matches a wildcard on
// Linux, but file names are case-sensitive there: "a.XML" is no document.
// Names the library cannot carry are left out.
juce::Array<juce::File> filesMatching (const juce::File& folder, int whatToFind, const juce::String& wildcard)
{
    auto files = filesystem::listFolder (folder, whatToFind, wildcard);
    // The second argument asks to ignore case. On Linux it is false and "a.XML" is removed; where
    // file names are not case-sensitive it is true and the file stays.
    files.removeIf (
        [&wildcard] (const juce::File& file)
        { return ! file.getFileName().matchesWildcard (wildcard, ! juce::File::areFileNamesCaseSensitive()); });
    return files;
}

juce::String realPath (const juce::File& folder)
{
    // With an error code, canonical reports a failure instead of throwing. The folder then counts
    // under its unresolved path and is still scanned.
    std::error_code failed;
    const auto resolved = std::filesystem::canonical (folder.getFullPathName().toStdString(), failed);
    return failed ? folder.getFullPathName() : juce::String (resolved.string());
}

bool isListedBelow (const URLs& urls, const juce::String& folderUrl)
{
    for (int i = 0; i < urls.size(); ++i)
        if (urls.get (i).startsWith (folderUrl))
            return true;
    return false;
}

// The presets of one folder that exists, without its sub-folders.
void scanFiles (const filesystem::PresetFileParser& parser, const juce::File& folder, const juce::String& folderUrl,
                const SearchCriteria& criteria, Callback& callback)
{
    // One batch serves all three kinds of file. It is destroyed on return, so a folder's last
    // entries go out before scanFolderTree enters a sub-folder.
    PresetBatch batch (callback);

    auto documents = filesMatching (folder, juce::File::findFiles | juce::File::ignoreHiddenFiles, "*.xml");
    // Only the .xml documents are sorted; the other two kinds keep the order listFolder gives.
    std::sort (documents.begin(), documents.end(), FileNameComparator());
    // The stop request is asked before each file is opened. The temporary FileInFolder lives until
    // the call has returned, so passing it by reference is sound.
    for (const auto& path : documents)
        if (shouldExit() || ! scanDocument (parser, FileInFolder (folderUrl, path), path, batch, criteria))
            return;

    for (const auto& path : filesMatching (folder, juce::File::findFiles, "*.fxb"))
        if (shouldExit() || ! scanFxb (parser, FileInFolder (folderUrl, path), path, batch, criteria))
            return;

    for (const auto& path : filesMatching (folder, juce::File::findFiles, "*.fxp"))
    {
        if (shouldExit())
            return;
        scanFxp (parser, FileInFolder (folderUrl, path), path, batch, criteria);
    }
}
} // namespace

// The deleted presets are fetched once, before the walk. Factory entries are not marked as lying
// in a bank.
void scanFactoryBank (const juce::XmlElement& bank, const juce::PropertySet* preferences,
                      const SearchCriteria& criteria, Callback& callback)
{
    scanBank (bank, filesystem::factoryPrefix, PresetDescriptor::factoryProgram, false,
              preferences::getDeletedFactoryPresets (preferences), criteria, callback);
}

void scanCurrentBank (const juce::XmlElement& bank, const SearchCriteria& criteria, Callback& callback)
{
    // No addresses are held back here, as the empty list shows, and the entries are marked as
    // lying in a bank.
    scanBank (bank, filesystem::currentBankPrefix, PresetDescriptor::currentBankProgram, true, {}, criteria, callback);
}

// A folder that does not exist is no error: the callback is simply not called.
void scanFolder (const filesystem::FileSystem& fileSystem, const filesystem::PresetFileParser& parser,
                 const juce::String& folderUrl, const SearchCriteria& criteria, Callback& callback)
{
    const auto folder = existingFolder (fileSystem, folderUrl);
    if (folder != juce::File())
        scanFiles (parser, folder, folderUrl, criteria, callback);
}

// The caller passes an empty set, which all levels of the recursion share. Each call handles one
// folder, its own files before its sub-folders.
void scanFolderTree (const filesystem::FileSystem& fileSystem, const filesystem::PresetFileParser& parser,
                     const juce::String& folderUrl, const SearchCriteria& criteria, Callback& callback,
                     std::set<juce::String>& visited)
{
    if (shouldExit())
        return;
    // Leaves out the whole sub-tree, not just this folder, and does so before the disk is touched.
    if (criteria.matchMode == SearchCriteria::matchUrls && ! isListedBelow (criteria.urls, folderUrl))
        return;

    const auto folder = existingFolder (fileSystem, folderUrl);
    if (folder == juce::File())
        return;

    // A folder is known by its real path, every link on the way resolved, so
    // that a loop of links lists each preset once.
    if (! visited.insert (realPath (folder)).second)
        return;

    scanFiles (parser, folder, folderUrl, criteria, callback);
    // scanFiles does not say whether it was broken off, so the question is put again before the
    // sub-folders are listed.
    if (shouldExit())
        return;

    for (const auto& child : filesMatching (folder, juce::File::findDirectories, "*"))
    {
        if (shouldExit())
            return;
        // The address is built from the name as listed, not from the real path, so presets reached
        // through a link carry the link's address. The visited set ends the recursion when a link
        // leads back to a folder already scanned.
        scanFolderTree (fileSystem, parser, filesystem::joinPath (folderUrl, child.getFileName()), criteria, callback,
                        visited);
    }
}
} // namespace presetfinder
