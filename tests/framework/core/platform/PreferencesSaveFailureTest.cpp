#include "tests/framework/core/TemporaryHome.h"
#include "SmallDisk.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include "tests/framework/presets/ReadOnlyFolder.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{
// The ways a save fails, each made so that it holds for root too, whom
// permissions do not stop: a folder in the file's place always; a full disk
// and a read-only folder through mounts, which need root (CI runs as root).
enum class SaveFailure
{
    folderInPlace,
    fullDisk,
    readOnlyFolder
};

class PreferencesSaveFailure : public ::testing::TestWithParam<SaveFailure>
{
protected:
    juce::File folder() const
    {
        switch (GetParam())
        {
            case SaveFailure::folderInPlace: return home.folder.getChildFile ("prefs");
            case SaveFailure::fullDisk: return disk.folder;
            case SaveFailure::readOnlyFolder: return home.folder.getChildFile ("read-only");
        }
        return {};
    }

    juce::File path() const { return folder().getChildFile ("Echolith.xml"); }

    // False when this machine cannot make the failure.
    bool fail()
    {
        switch (GetParam())
        {
            case SaveFailure::folderInPlace: return path().deleteFile() && path().createDirectory().wasOk();
            case SaveFailure::fullDisk:
                if (! disk.mounted())
                    return false;
                disk.leaveFree (0);
                return true;
            case SaveFailure::readOnlyFolder:
                readOnly = std::make_unique<ReadOnlyFolder> (folder());
                return readOnly->isReadOnly();
        }
        return false;
    }

    void mend()
    {
        readOnly.reset();
        disk.freeAll();
        path().deleteRecursively();
    }

    juce::String reason() const
    {
        switch (GetParam())
        {
            case SaveFailure::folderInPlace: return "a folder is in its place";
            case SaveFailure::fullDisk: return std::strerror (ENOSPC);
            case SaveFailure::readOnlyFolder: return std::strerror (geteuid() == 0 ? EROFS : EACCES);
        }
        return {};
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    SmallDisk disk { home.folder };
    std::unique_ptr<ReadOnlyFolder> readOnly;
};

std::string nameOfSaveFailure (const ::testing::TestParamInfo<SaveFailure>& info)
{
    switch (info.param)
    {
        case SaveFailure::folderInPlace: return "FolderInPlace";
        case SaveFailure::fullDisk: return "FullDisk";
        case SaveFailure::readOnlyFolder: return "ReadOnlyFolder";
    }
    return {};
}
} // namespace

// A save that fails keeps the previous file but loses the settings at exit:
// it is logged with the file and the reason, once while the save keeps
// failing, and once more when it fails anew after one that worked.
TEST_P (PreferencesSaveFailure, IsLoggedWithTheFileAndTheReasonOncePerFailure)
{
    ASSERT_TRUE (folder().createDirectory().wasOk());
    juce::StringArray logged;
    auto prefs = preferences::open (path(), {}, [&] (const juce::String& line) { logged.add (line); });
    ASSERT_TRUE (prefs->save());
    if (! fail())
        GTEST_SKIP() << "this machine cannot make the failure: mounting needs root";

    const auto line = "Preferences could not be saved to " + path().getFullPathName() + ": " + reason();
    preferences::setAuthor (prefs.get(), "Ann");
    EXPECT_FALSE (prefs->save());
    EXPECT_FALSE (prefs->saveIfNeeded());
    EXPECT_EQ (logged.joinIntoString ("\n"), line);

    mend();
    EXPECT_TRUE (prefs->save());
    ASSERT_TRUE (fail());
    preferences::setAuthor (prefs.get(), "Bob");
    // The last try is the one on deletion, at exit.
    prefs.reset();
    EXPECT_EQ (logged.joinIntoString ("\n"), line + "\n" + line);
    mend();
}

INSTANTIATE_TEST_SUITE_P (Ways, PreferencesSaveFailure,
                          ::testing::Values (SaveFailure::folderInPlace, SaveFailure::fullDisk,
                                             SaveFailure::readOnlyFolder),
                          nameOfSaveFailure);

// The log may take a lock of its own, which another thread may hold while
// it reads a value: a log called with the values locked would deadlock with
// it. Such a thread reads them while the log runs, for a save and for a
// save of changes.
TEST (PreferencesSaveFailureLog, IsWrittenWithTheValuesUnlocked)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    const auto path = home.folder.getChildFile ("Echolith.xml");
    ASSERT_TRUE (path.createDirectory().wasOk());

    PreferencesStore* saving = nullptr;
    int logged = 0;
    int unlocked = 0;
    PreferencesStore store (path, -1,
                            [&] (const juce::String&)
                            {
                                ++logged;
                                std::thread (
                                    [&]
                                    {
                                        if (saving->getLock().tryEnter())
                                        {
                                            ++unlocked;
                                            saving->getLock().exit();
                                        }
                                    })
                                    .join();
                            });
    saving = &store;

    store.setValue ("Author", "Ann");
    EXPECT_FALSE (store.save());
    // A save that works in between makes the next failure one to log again.
    ASSERT_TRUE (path.deleteRecursively());
    ASSERT_TRUE (store.save());
    ASSERT_TRUE (path.deleteFile() && path.createDirectory().wasOk());
    store.setValue ("Author", "Bob");
    EXPECT_FALSE (store.saveIfNeeded());

    EXPECT_EQ (logged, 2);
    EXPECT_EQ (unlocked, logged);
}
