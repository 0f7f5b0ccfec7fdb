#include "tests/framework/core/TemporaryHome.h"

#include "framework/core/platform/FileSetAside.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The system calls that move a file aside or remove a name, as a test
// scripts them: an exclusive rename the file system does not know, another
// instance's steps run just before or after one of them, on the one thread
// that sets a file aside, and a call that fails. Calls outside the script's
// folder, and those of the steps themselves, go through untouched.
enum class SetAsideCall
{
    renameat2,
    link,
    rename,
    open,
    unlink
};

struct SetAsideStep
{
    SetAsideCall call;
    bool after;    // once the call worked, rather than before it
    juce::File to; // the call's destination (the file opened, the name unlinked) it waits for; null for any
    std::function<void()> action;
    // Stays for the next such call, and lets the steps behind it come in
    // turn meanwhile.
    bool repeat = false;
    int failure = 0; // when not 0, a step before the call fails it with this error
};

struct SetAsideScript
{
    juce::File folder;
    bool renameUnsupported = false;
    std::deque<SetAsideStep> steps;
    bool acting = false;
};

SetAsideScript* setAsideScript = nullptr;

bool isScripted (const char* to)
{
    return setAsideScript != nullptr && ! setAsideScript->acting
           && juce::File (juce::CharPointer_UTF8 (to)).isAChildOf (setAsideScript->folder);
}

bool isStepFor (const SetAsideStep& step, SetAsideCall call, bool after, const char* to)
{
    return step.call == call && step.after == after
           && (step.to == juce::File() || step.to == juce::File (juce::CharPointer_UTF8 (to)));
}

// The error the call is to fail with; 0 lets it run.
int runSetAsideStep (SetAsideCall call, bool after, const char* to)
{
    if (! isScripted (to))
        return 0;
    auto& steps = setAsideScript->steps;
    auto due = steps.begin();
    while (due != steps.end() && ! isStepFor (*due, call, after, to))
    {
        if (! due->repeat)
            return 0;
        ++due;
    }
    if (due == steps.end())
        return 0;
    const auto step = *due;
    if (! step.repeat)
        steps.erase (due);
    setAsideScript->acting = true;
    if (step.action)
        step.action();
    setAsideScript->acting = false;
    return step.failure;
}

// Runs the steps due before a call: -1 with errno set when one fails it.
int failSetAsideCall (SetAsideCall call, const char* to)
{
    const int failure = runSetAsideStep (call, false, to);
    if (failure == 0)
        return 0;
    errno = failure;
    return -1;
}

template <typename Function>
Function realSetAsideCall (const char* name)
{
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}
} // namespace

extern "C" int renameat2 (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept
{
    static const auto real = realSetAsideCall<int (*) (int, const char*, int, const char*, unsigned int)> ("renameat2");
    if (failSetAsideCall (SetAsideCall::renameat2, to) != 0)
        return -1;
    if (isScripted (to) && setAsideScript->renameUnsupported)
    {
        errno = EINVAL;
        return -1;
    }
    const int result = real (fromFolder, from, toFolder, to, flags);
    if (result == 0)
        runSetAsideStep (SetAsideCall::renameat2, true, to);
    return result;
}

extern "C" int link (const char* from, const char* to) noexcept
{
    static const auto real = realSetAsideCall<int (*) (const char*, const char*)> ("link");
    if (failSetAsideCall (SetAsideCall::link, to) != 0)
        return -1;
    const int result = real (from, to);
    if (result == 0)
        runSetAsideStep (SetAsideCall::link, true, to);
    return result;
}

extern "C" int rename (const char* from, const char* to) noexcept
{
    static const auto real = realSetAsideCall<int (*) (const char*, const char*)> ("rename");
    if (failSetAsideCall (SetAsideCall::rename, to) != 0)
        return -1;
    const int result = real (from, to);
    if (result == 0)
        runSetAsideStep (SetAsideCall::rename, true, to);
    return result;
}

extern "C" int unlink (const char* path) noexcept
{
    static const auto real = realSetAsideCall<int (*) (const char*)> ("unlink");
    if (failSetAsideCall (SetAsideCall::unlink, path) != 0)
        return -1;
    const int result = real (path);
    if (result == 0)
        runSetAsideStep (SetAsideCall::unlink, true, path);
    return result;
}

// Where files are opened with 64-bit offsets on a 32-bit system, the
// header's open is the C library's open64, which this then stands for.
#ifdef __USE_FILE_OFFSET64
constexpr const char* setAsideOpenName = "open64";
#else
constexpr const char* setAsideOpenName = "open";
#endif

extern "C" int open (const char* path, int flags, ...)
{
    static const auto real = realSetAsideCall<int (*) (const char*, int, ...)> (setAsideOpenName);
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
    {
        va_list arguments;
        va_start (arguments, flags);
        mode = va_arg (arguments, mode_t);
        va_end (arguments);
    }
    if (failSetAsideCall (SetAsideCall::open, path) != 0)
        return -1;
    const int result = real (path, flags, mode);
    if (result >= 0)
        runSetAsideStep (SetAsideCall::open, true, path);
    return result;
}

namespace
{
class FileSetAsideTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (folder.createDirectory().wasOk()); }

    TemporaryHome home;
    const juce::File folder = home.folder.getChildFile ("prefs");
    const juce::File path = folder.getChildFile ("Echolith.xml");
};

// Sets aside the file the path leads to now, as one that read it would.
juce::File setAsideWhatIsThere (const juce::File& file)
{
    const auto identity = filesystem::identifyFile (file.getFullPathName().toRawUTF8());
    if (! identity)
        return {};
    const auto aside = setFileAside (file, *identity);
    return aside.outcome == FileAside::Outcome::setAside ? aside.where : juce::File();
}

// Every file the folder holds whose name starts with the original's, with
// its content.
std::multiset<juce::String> contentsBeside (const juce::File& folder)
{
    std::multiset<juce::String> contents;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "Echolith.xml*"))
        contents.insert (entry.getFile().loadFileAsString());
    return contents;
}
} // namespace

TEST_F (FileSetAsideTest, EachFileTakesTheFirstFreeNameAndNoneIsReplaced)
{
    // A name taken by something else, here a folder, is passed over and kept.
    ASSERT_TRUE (folder.getChildFile ("Echolith.xml.invalid-3").createDirectory().wasOk());

    const char* const expected[] = { "Echolith.xml.invalid", "Echolith.xml.invalid-2", "Echolith.xml.invalid-4" };
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (path.replaceWithText ("bad " + juce::String (i)));
        const auto aside = setAsideWhatIsThere (path);
        EXPECT_EQ (aside, folder.getChildFile (expected[i]));
        EXPECT_FALSE (path.exists());
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (folder.getChildFile (expected[i]).loadFileAsString(), "bad " + juce::String (i));
    EXPECT_TRUE (folder.getChildFile ("Echolith.xml.invalid-3").isDirectory());
}

TEST_F (FileSetAsideTest, AFileThatCannotBeMovedStaysWhereItIs)
{
    // With ".invalid" added, the name is longer than a folder entry can be.
    const auto longName = folder.getChildFile (juce::String::repeatedString ("a", 250));
    ASSERT_TRUE (longName.appendText ("kept"));
    const auto identity = filesystem::identifyFile (longName.getFullPathName().toRawUTF8());
    ASSERT_TRUE (identity.has_value());
    EXPECT_EQ (setFileAside (longName, *identity).outcome, FileAside::Outcome::failed);
    EXPECT_EQ (longName.loadFileAsString(), "kept");
}

// Another instance read the same bad file, set it aside and saved its own
// in its place: the path now leads to a file nobody found bad, which stays,
// and the caller reads it instead. Where the path leads nowhere any more,
// there is nothing to move either.
TEST_F (FileSetAsideTest, OnlyTheFileThatWasReadIsSetAside)
{
    ASSERT_TRUE (path.replaceWithText ("bad"));
    const auto read = filesystem::identifyFile (path.getFullPathName().toRawUTF8());
    ASSERT_TRUE (read.has_value());

    const auto staged = folder.getChildFile ("staged");
    ASSERT_TRUE (staged.replaceWithText ("good"));
    ASSERT_TRUE (path.moveFileTo (folder.getChildFile ("Echolith.xml.invalid")));
    ASSERT_TRUE (staged.moveFileTo (path));

    EXPECT_EQ (setFileAside (path, *read).outcome, FileAside::Outcome::elsewhere);
    EXPECT_EQ (path.loadFileAsString(), "good");
    EXPECT_FALSE (folder.getChildFile ("Echolith.xml.invalid-2").exists());

    ASSERT_TRUE (path.deleteFile());
    EXPECT_EQ (setFileAside (path, *read).outcome, FileAside::Outcome::elsewhere);
}

// The program and the plug-in share the file: while one instance sets a bad
// file aside, another may put the next one in its place and set that aside
// too. A look for a free name followed by a move let both take the same
// name, and the second move destroyed the first file.
TEST_F (FileSetAsideTest, InstancesSettingFilesAsideAtOnceLoseNone)
{
    constexpr int files = 100;
    std::atomic<bool> writing { true };

    std::vector<std::thread> movers;
    for (int i = 0; i < 4; ++i)
        movers.emplace_back (
            [&]
            {
                while (writing || path.exists())
                    if (setAsideWhatIsThere (path) == juce::File())
                        std::this_thread::yield();
            });

    const auto staging = folder.getChildFile ("staging");
    for (int i = 0; i < files; ++i)
    {
        ASSERT_TRUE (staging.replaceWithText ("file " + juce::String (i)));
        // Put in place only where no file is, as an instance saving would
        // find it: each written file is then one to account for.
        while (::link (staging.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()) != 0)
            std::this_thread::yield();
        ASSERT_TRUE (staging.deleteFile());
    }
    writing = false;
    for (auto& mover : movers)
        mover.join();

    std::multiset<juce::String> expected;
    for (int i = 0; i < files; ++i)
        expected.insert ("file " + juce::String (i));
    EXPECT_EQ (contentsBeside (folder), expected);
}

namespace
{
// What an entry of the folder holds: the author of a preferences file, or the
// text of a bad one.
juce::String describeSetAsideEntry (const juce::File& file)
{
    if (file.isDirectory())
        return "folder";
    if (const auto xml = juce::parseXML (file))
        if (const auto* author = xml->getChildByAttribute ("name", "Author"))
            return "Author " + author->getStringAttribute ("val");
    return file.loadFileAsString();
}

struct SetAsideRace
{
    const char* name;
    bool renameUnsupported;
    std::function<std::deque<SetAsideStep> (const juce::File& path)> steps;
    std::vector<const char*> logged;                 // "@N" stands for the path of the N-th aside name
    std::map<juce::String, juce::String> afterwards; // every entry of the folder, hidden ones too
    const char* author;                              // what the preferences read
};

juce::File asideName (const juce::File& path, int number)
{
    return path.getSiblingFile (path.getFileName() + ".invalid"
                                + (number == 1 ? juce::String() : "-" + juce::String (number)));
}

// Another instance saves its own file in the path's place, as it does:
// written beside it, then renamed over it.
void saveAsOtherInstance (const juce::File& path, const juce::String& author)
{
    PreferencesStore other (path, -1);
    other.setValue ("Author", author);
    ASSERT_TRUE (other.save());
}

// Another instance finds the file bad as well and sets it aside first.
void setAsideAsOtherInstance (const juce::File& path)
{
    ASSERT_EQ (std::rename (path.getFullPathName().toRawUTF8(), asideName (path, 1).getFullPathName().toRawUTF8()), 0);
}

// A new file, as bad as the one before it.
void putAnotherBadFileInPlace (const juce::File& path)
{
    const auto staged = path.getSiblingFile ("staged");
    ASSERT_TRUE (staged.replaceWithText ("bad"));
    ASSERT_TRUE (staged.moveFileTo (path));
}

// Another program replaces the file at the path with a folder.
void putFolderInPlace (const juce::File& path)
{
    ASSERT_TRUE (path.deleteFile());
    ASSERT_TRUE (path.createDirectory().wasOk());
}

// The link to the first aside name made, the next such call fails with the
// error, after another program's action at that moment; or every one does.
std::function<std::deque<SetAsideStep> (const juce::File&)>
failsOnceLinked (SetAsideCall call, int error, std::function<void (const juce::File& path)> action = {},
                 bool everyTime = false)
{
    return [=] (const juce::File& path)
    {
        return std::deque<SetAsideStep> {
            { SetAsideCall::link, true, asideName (path, 1), {} },
            { call, false, {}, action ? [=] { action (path); } : std::function<void()> {}, everyTime, error },
        };
    };
}

juce::StringArray expandAsideNames (const juce::File& path, const std::vector<const char*>& lines)
{
    juce::StringArray expanded;
    for (const auto* line : lines)
        expanded.add (juce::String (line)
                          .replace ("@1", asideName (path, 1).getFullPathName())
                          .replace ("@2", asideName (path, 2).getFullPathName()));
    return expanded;
}
} // namespace

// The file system may know no exclusive rename (some network ones), and
// other instances save or set aside the file between any two calls. The
// link that stood in for the rename was followed by an unlink of the path,
// which deleted whatever file the path named by then; a file of another
// instance that a move took and could not put back was left without a word;
// and a file that kept changing was logged as one that could not be moved.
// No file is lost, every one that ends aside is logged with its name, and
// the log tells which case it was.
TEST_F (FileSetAsideTest, FilesOfOtherInstancesAreNeitherDeletedNorLeftAsideUntold)
{
    const auto set = "Preferences file could not be read, set aside as @1";
    const auto strayed = "Preferences file saved by another instance was moved with it and could not be put back, "
                         "left as @2";
    const auto stays = "Preferences file could not be read nor set aside, changes stay in memory";
    const auto twoNames = "Preferences file that could not be read also got the name @1, which stays";
    const std::vector<SetAsideRace> races {
        { "without an exclusive rename",
          true,
          [] (const juce::File&) { return std::deque<SetAsideStep>(); },
          { set },
          { { "Echolith.xml.invalid", "bad" } },
          "" },
        { "another saves between the link and the removal of the path's name",
          true,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> { { SetAsideCall::link, true, asideName (path, 1),
                                                  [=] { saveAsOtherInstance (path, "Good"); } } };
          },
          { set },
          { { "Echolith.xml", "Author Good" }, { "Echolith.xml.invalid", "bad" } },
          "Good" },
        { "and another again before the first one's file went back",
          true,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> {
                  { SetAsideCall::link, true, asideName (path, 1), [=] { saveAsOtherInstance (path, "Good"); } },
                  { SetAsideCall::rename, true, {}, [=] { saveAsOtherInstance (path, "Newer"); } },
              };
          },
          { set, strayed },
          { { "Echolith.xml", "Author Newer" },
            { "Echolith.xml.invalid", "bad" },
            { "Echolith.xml.invalid-2", "Author Good" } },
          "Newer" },
        { "another set it aside and saved before the link",
          true,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> { { SetAsideCall::link, false, asideName (path, 1),
                                                  [=]
                                                  {
                                                      setAsideAsOtherInstance (path);
                                                      saveAsOtherInstance (path, "Good");
                                                  } } };
          },
          { "Preferences file saved by another instance also got the name @2, which stays" },
          { { "Echolith.xml", "Author Good" },
            { "Echolith.xml.invalid", "bad" },
            { "Echolith.xml.invalid-2", "Author Good" } },
          "Good" },
        { "with an exclusive rename, another file took the path before the move back",
          false,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> {
                  { SetAsideCall::renameat2, false, asideName (path, 1),
                    [=]
                    {
                        setAsideAsOtherInstance (path);
                        saveAsOtherInstance (path, "Good");
                    } },
                  { SetAsideCall::renameat2, false, path, [=] { saveAsOtherInstance (path, "Newer"); } },
              };
          },
          { strayed },
          { { "Echolith.xml", "Author Newer" },
            { "Echolith.xml.invalid", "bad" },
            { "Echolith.xml.invalid-2", "Author Good" } },
          "Newer" },
        { "another bad file took the path before each move",
          false,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> { { SetAsideCall::renameat2, false, asideName (path, 1),
                                                  [=] { putAnotherBadFileInPlace (path); }, true } };
          },
          { "Preferences file kept changing while it was read and set aside, changes stay in memory" },
          { { "Echolith.xml", "bad" } },
          "" },
        // The link's name is removed again when the path's cannot be: only
        // while it still leads to the file read, and never where the path
        // no longer does, as it is then the file's last name.
        { "the hidden name for the path's entry could not be made",
          true,
          failsOnceLinked (SetAsideCall::open, EACCES),
          { stays },
          { { "Echolith.xml", "bad" } },
          "" },
        { "and another program had put its file at the aside name",
          true,
          failsOnceLinked (SetAsideCall::open, EACCES,
                           [] (const juce::File& path) { saveAsOtherInstance (asideName (path, 1), "Good"); }),
          { stays },
          { { "Echolith.xml", "bad" }, { "Echolith.xml.invalid", "Author Good" } },
          "" },
        { "the path's entry could not go to the hidden name",
          true,
          failsOnceLinked (SetAsideCall::rename, EIO),
          { stays },
          { { "Echolith.xml", "bad" } },
          "" },
        // Where the link's name can go no safer way, it stays: the bad file
        // has two names, and the log says so.
        { "no hidden name could be had at all",
          true,
          failsOnceLinked (SetAsideCall::open, EACCES, {}, true),
          { twoNames, stays },
          { { "Echolith.xml", "bad" }, { "Echolith.xml.invalid", "bad" } },
          "" },
        { "neither the path's entry nor the link's could go to a hidden name",
          true,
          failsOnceLinked (SetAsideCall::rename, EIO, {}, true),
          { twoNames, stays },
          { { "Echolith.xml", "bad" }, { "Echolith.xml.invalid", "bad" } },
          "" },
        { "a folder took the path before its entry went to the hidden name",
          true,
          [] (const juce::File& path)
          {
              return std::deque<SetAsideStep> { { SetAsideCall::link, true, asideName (path, 1),
                                                  [=] { putFolderInPlace (path); } } };
          },
          { set },
          { { "Echolith.xml", "folder" }, { "Echolith.xml.invalid", "bad" } },
          "" },
    };

    for (const auto& race : races)
    {
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (path.replaceWithText ("bad"));
        SetAsideScript script { folder, race.renameUnsupported, race.steps (path) };
        juce::StringArray logged;
        setAsideScript = &script;
        const auto prefs = preferences::open (path, {}, [&] (const juce::String& line) { logged.add (line); });
        setAsideScript = nullptr;

        EXPECT_EQ (logged.joinIntoString ("\n"), expandAsideNames (path, race.logged).joinIntoString ("\n"))
            << race.name;
        std::map<juce::String, juce::String> entries;
        for (const auto& entry :
             juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            entries[entry.getFile().getFileName()] = describeSetAsideEntry (entry.getFile());
        EXPECT_EQ (entries, race.afterwards) << race.name;
        EXPECT_EQ (prefs->getValue ("Author"), juce::String (race.author)) << race.name;
        EXPECT_TRUE (std::all_of (script.steps.begin(), script.steps.end(),
                                  [] (const SetAsideStep& step) { return step.repeat; }))
            << race.name << ": a step never came";
    }
}

// An unlink by path removes whatever the path names when the call runs, and
// no look just before it can rule out that another program has put its file
// there. Where the path's entry could not go to a hidden name, the link's
// name was looked at and then unlinked by path: a file put at the aside name
// between the two was lost. Here another program puts one there just before
// any unlink of that name.
TEST_F (FileSetAsideTest, AFilePutAtTheAsideNameJustBeforeAnUnlinkIsKept)
{
    const struct
    {
        const char* name;
        SetAsideCall failing;
        int error;
    } cases[] = {
        { "no hidden name can be had", SetAsideCall::open, EACCES },
        { "no entry can go to a hidden name", SetAsideCall::rename, EIO },
    };

    for (const auto& failure : cases)
    {
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory().wasOk());
        ASSERT_TRUE (path.replaceWithText ("bad"));
        const auto read = filesystem::identifyFile (path.getFullPathName().toRawUTF8());
        ASSERT_TRUE (read.has_value());

        int putThere = 0;
        const auto aside = asideName (path, 1);
        SetAsideScript script {
            folder,
            true,
            failsOnceLinked (failure.failing, failure.error, {}, true) (path),
        };
        script.steps.push_back ({ SetAsideCall::unlink, false, aside,
                                  [&]
                                  {
                                      saveAsOtherInstance (aside, "Good");
                                      ++putThere;
                                  },
                                  true });
        setAsideScript = &script;
        setFileAside (path, *read);
        setAsideScript = nullptr;

        std::multiset<juce::String> entries;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*"))
            entries.insert (describeSetAsideEntry (entry.getFile()));
        EXPECT_EQ (entries.count ("Author Good"), static_cast<size_t> (putThere)) << failure.name;
        EXPECT_GE (entries.count ("bad"), 1u) << failure.name;
    }
}

// An older version may still run and save its file again while the values
// it held are copied into the new one. The legacy file was deleted by its
// path once the copy was written, and what that version had just saved with
// it. It goes only while it is the file read: one saved since stays, and
// should that version save yet again before it went back, the one it took
// stays aside.
TEST_F (FileSetAsideTest, ALegacyFileSavedAgainWhileItWasCopiedStays)
{
    const auto legacy = folder.getChildFile ("old/Echolith.xml");
    const auto legacyAside = folder.getChildFile ("old/Echolith.xml.invalid");
    const auto savesAgain = [&] (const char* author) { return [=] { saveAsOtherInstance (legacy, author); }; };
    const struct
    {
        const char* name;
        std::deque<SetAsideStep> steps;
        const char* legacyHolds;
        const char* asideHolds; // null where there is nothing
        const char* logged;
    } cases[] = {
        { "saved once", { { SetAsideCall::rename, true, path, savesAgain ("Newer") } }, "Author Newer", nullptr, "" },
        { "saved twice",
          {
              { SetAsideCall::rename, true, path, savesAgain ("Newer") },
              { SetAsideCall::rename, true, {}, savesAgain ("Newest") },
          },
          "Author Newest",
          "Author Newer",
          "Older preferences file saved again while it was copied could not be put back, left as @" },
    };

    for (const auto& race : cases)
    {
        folder.deleteRecursively();
        ASSERT_TRUE (legacy.getParentDirectory().createDirectory().wasOk());
        saveAsOtherInstance (legacy, "Old");

        SetAsideScript script { folder, false, race.steps };
        juce::StringArray logged;
        setAsideScript = &script;
        const auto prefs = preferences::open (path, { legacy }, [&] (const juce::String& line) { logged.add (line); });
        setAsideScript = nullptr;

        EXPECT_EQ (prefs->getValue ("Author"), "Old") << race.name;
        EXPECT_EQ (describeSetAsideEntry (legacy), juce::String (race.legacyHolds)) << race.name;
        EXPECT_EQ (legacyAside.existsAsFile() ? describeSetAsideEntry (legacyAside) : juce::String(),
                   juce::String (race.asideHolds))
            << race.name;
        EXPECT_EQ (logged.joinIntoString ("\n"),
                   juce::String (race.logged).replace ("@", legacyAside.getFullPathName()))
            << race.name;
        EXPECT_TRUE (script.steps.empty()) << race.name << ": a step never came";
    }
}
