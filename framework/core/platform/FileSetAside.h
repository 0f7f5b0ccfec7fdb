#pragma once

#include "framework/core/platform/RegularFile.h"

#include <juce_core/juce_core.h>

// A file the program cannot read is moved out of the way, never deleted,
// so the user can still recover what it held. Every bad file keeps its own
// name beside the original: "<name>.invalid" for the first, as earlier
// versions named it, then "<name>.invalid-2", "<name>.invalid-3" and so on.
// The program and the plug-in share their files and may start at the same
// moment, so a name is taken only by a move that fails when the name
// exists, never by a look followed by a move: one process cannot replace a
// file another has just set aside.
//
// Only the file that was read goes aside. Between reading a bad file and
// moving it, another instance may have set it aside itself and saved a good
// one in its place: a move by path alone took that one. So the path must
// still lead to the file read before the move, and the file moved must be
// that one after it; one that is not goes back at once. (It is away for
// those two system calls; should yet another file have taken the path by
// then, it stays aside rather than replace that one, and the result says
// where.)
//
// Where the file system knows no exclusive rename, the file gets its aside
// name as a hard link, and the path's name is removed only while it still
// leads to that file: nothing is ever deleted by a name that may lead to
// another instance's file. An unlink by path removes whatever the path
// names when the call runs, which no look before it can rule out; a rename
// takes one entry at once, though. So a name goes to a hidden name beside
// it that this call alone holds, what it took is checked there, and only
// the file read is unlinked, by that name; anything else goes back. Where
// the path's name cannot be removed that way, the link's goes again the
// same way, only while the path still leads to the file (where it no longer
// does, the link is its last name). Where no hidden name can be had, or the
// link's entry does not go to it, the link stays and the result says where:
// the bad file has two names, and nothing is lost.
//
// Threads: stateless; any thread.

// Past this many names the file stays where it is: a file that turns bad
// on every start would otherwise fill its folder.
inline constexpr int maxSetAsideNames = 1000;

struct FileAside
{
    enum class Outcome
    {
        setAside,
        elsewhere, // the path no longer leads to the file read: read it again
        failed     // the file could not be moved and stays where it was
    };

    Outcome outcome;
    // Where the file read went: always when set aside, and when it went
    // aside but another file, or nothing, took the path before its name
    // there was gone.
    juce::File where;
    // Another instance's file that a move meant for the file read took, and
    // that could not go back to its name, the path or the aside name,
    // because a newer one holds it: where it stays.
    juce::File strayed;
    // A second name the link of the fallback left. With Outcome::failed, of
    // the file read, which stays at the path too: the link could not be
    // withdrawn by a hidden name. Otherwise of another instance's file, which
    // had taken the path just before: left, not deleted, as the path may no
    // longer lead to that file.
    juce::File secondName;

    // Built by name, as three files in a list would compile alike in any
    // order: FileAside::of (Outcome::setAside).withWhere (aside).
    static FileAside of (Outcome outcome) { return FileAside (outcome); }
    FileAside withWhere (const juce::File& file) const { return with (&FileAside::where, file); }
    FileAside withStrayed (const juce::File& file) const { return with (&FileAside::strayed, file); }
    FileAside withSecondName (const juce::File& file) const { return with (&FileAside::secondName, file); }

private:
    explicit FileAside (Outcome outcomeToUse)
        : outcome (outcomeToUse)
    {
    }

    FileAside with (juce::File FileAside::*field, const juce::File& file) const
    {
        auto result = *this;
        result.*field = file;
        return result;
    }
};

// Sets aside the file at the path when it is still the one read.
FileAside setFileAside (const juce::File& file, const filesystem::FileIdentity& read);

enum class NameRemoval
{
    removed,
    kept, // no hidden name could be had, or the entry did not go to it: the name is as it was
    other // the name led to another file, which went back to it, or to the name in strayed
};

// Removes the file's name at the path by the rule above: only while it leads
// to the file read. Another file found there goes back, or, where a newer
// one holds the name by then, to the file's first free aside name, which
// strayed is set to.
NameRemoval removeFileName (const juce::File& file, const filesystem::FileIdentity& read, juce::File& strayed);
