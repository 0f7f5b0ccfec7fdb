/*
 * Checks a path or address, then hands an xdg-open argument vector to start(), which calls the
 * starter set for the process or, when that is empty, spawns the program itself. A spawned child
 * goes to one static reaper, whose waiting thread collects its exit status, so the caller does not
 * wait for the opener to end. The starter and the list of waiters each have their own mutex.
 */
#include "framework/core/platform/DesktopLauncher.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// Waits for every started opener on a thread of its own and joins those
// threads: the finished ones at the next start, the rest when the process
// (or the plug-in's library) goes, so that no thread outlives the code it
// runs.
class OpenerReaper
{
public:
    ~OpenerReaper()
    {
        for (auto& waiter : waiters)
            waiter.thread.join();
    }

    void reap (pid_t child)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        waiters.remove_if (
            [] (Waiter& waiter)
            {
                // Only a finished waiter is joined here, so a start does not wait for an opener
                // that is still running.
                if (! waiter.done->load())
                    return false;
                waiter.thread.join();
                return true;
            });
        auto done = std::make_shared<std::atomic<bool>> (false);
        waiters.push_back ({ std::thread (
                                 [child, done]
                                 {
                                     int status = 0;
                                     while (waitpid (child, &status, 0) < 0 && errno == EINTR)
                                     {
                                     }
                                     // Set last, once the child is collected, so that joining a
                                     // thread marked done takes hardly any time.
                                     done->store (true);
                                 }),
                             done });
    }

private:
    struct Waiter
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex mutex;
    std::list<Waiter> waiters;
};

bool spawnAndReap (const std::vector<std::string>& argv)
{
    // The pointers borrow the strings of argv, which must hold at least the program name; the
    // spawn needs a null pointer at the end.
    std::vector<char*> arguments;
    for (const auto& argument : argv)
        arguments.push_back (const_cast<char*> (argument.c_str()));
    arguments.push_back (nullptr);

    pid_t child = 0;
    if (posix_spawnp (&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    static OpenerReaper reaper;
    reaper.reap (child);
    return true;
}

std::mutex desktopStarterMutex;

DesktopLauncher::Starter& desktopStarter()
{
    static DesktopLauncher::Starter starter;
    return starter;
}
}

void DesktopLauncher::setStarter (Starter starter)
{
    const std::lock_guard<std::mutex> lock (desktopStarterMutex);
    desktopStarter() = std::move (starter);
}

bool DesktopLauncher::isOpenableDocument (const juce::String& path)
{
    struct stat status
    {
    };
    if (! juce::File::isAbsolutePath (path) || ! path.endsWithIgnoreCase (".pdf")
        || lstat (path.toRawUTF8(), &status) != 0)
        return false;
    // lstat describes a link itself, so a link to a PDF is no regular file here. Mode 0644 passes,
    // 0755 fails.
    return S_ISREG (status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

bool DesktopLauncher::openDocument (const juce::String& path)
{
    return isOpenableDocument (path) && start ({ "xdg-open", path.toStdString() });
}

bool DesktopLauncher::openWebPage (const juce::String& address)
{
    if (! address.startsWith ("https://") || address.containsAnyOf (" \t\r\n"))
        return false;
    return start ({ "xdg-open", address.toStdString() });
}

bool DesktopLauncher::start (const std::vector<std::string>& argv)
{
    // Copied under the lock but called without it, so a starter may itself call setStarter without
    // deadlock.
    Starter starter;
    {
        const std::lock_guard<std::mutex> lock (desktopStarterMutex);
        starter = desktopStarter();
    }
    return starter ? starter (argv) : spawnAndReap (argv);
}
