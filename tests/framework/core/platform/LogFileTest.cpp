/*
 * Drives the log file, the instance logger and the crash handler against a real file below a
 * temporary home folder and compares the bytes on disk with expected text. The fixture drops a log
 * left open by an earlier test, so the first getInstance() of a test opens a log in the new home
 * and writes a header there. Tests then write entries, mostly close the log with deleteInstance(),
 * and cut the text from contents() into CR LF lines. Expected header lines are built from the same
 * JUCE system facts, so they hold on different machines. Times are checked by shape or by
 * bracketing them between two stamps.
 */
#include "framework/core/platform/CrashHandler.h"
#include "framework/core/platform/InstanceLogger.h"
#include "framework/core/platform/LogFile.h"
#include "tests/framework/core/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <set>
#include <thread>

namespace
{
// In a shape, 0 stands for a digit, _ for a digit or a blank, A for an
// upper-case and a for a lower-case letter; anything else stands for itself.
bool hasShape (const std::string& text, const std::string& shape)
{
    // Equal lengths are what allows shape[i] to be read for every i below.
    if (text.size() != shape.size())
        return false;

    for (size_t i = 0; i < text.size(); ++i)
    {
        // The character tests are undefined for negative values, which a plain char above 127 can
        // have.
        const auto c = (unsigned char) text[i];
        // The blank is allowed only where the shape has _, so "_0" takes " 5" and "15" but not "5
        // ".
        const bool fits = shape[i] == '0'   ? std::isdigit (c) != 0
                          : shape[i] == '_' ? (std::isdigit (c) != 0 || c == ' ')
                          : shape[i] == 'A' ? std::isupper (c) != 0
                          : shape[i] == 'a' ? std::islower (c) != 0
                                            : text[i] == shape[i];
        if (! fits)
            return false;
    }

    return true;
}

// Must stand before stampLength, which is initialised from it; the shape is 20 characters long.
const std::string stampShape = "00 Aaa 0000 00:00:00";
const size_t stampLength = stampShape.size();

std::string expectedInstructionSets()
{
    using S = juce::SystemStats;
    juce::StringArray names;

    // The order here is the order of names in the header line. std::pair turns each literal into a
    // const char*, so names of different lengths still give the one element type a braced list
    // needs.
    for (const auto& [present, name] :
         { std::pair (S::hasMMX(), "MMX"), std::pair (S::has3DNow(), "3DNOW"), std::pair (S::hasSSE(), "SSE"),
           std::pair (S::hasSSE2(), "SSE2"), std::pair (S::hasSSE3(), "SSE3"), std::pair (S::hasSSSE3(), "SSSE3"),
           std::pair (S::hasSSE41(), "SSE41"), std::pair (S::hasSSE42(), "SSE42"), std::pair (S::hasAVX(), "AVX"),
           std::pair (S::hasAVX2(), "AVX2") })
        if (present)
            names.add (name);

    return names.joinIntoString (" ").toStdString();
}

// The region line as JUCE would give its facts; JUCE leaves the process
// switched to the user's locale, which is put back here.
std::string juceRegionLine()
{
    using S = juce::SystemStats;
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale (LC_ALL, nullptr);
    const auto line = ("REGION " + S::getUserRegion() + " language: " + S::getUserLanguage()).toStdString();
    std::setlocale (LC_ALL, saved.c_str());
    return line;
}

// Sets an environment variable for the object's lifetime.
class ScopedEnvironment
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object; a string literal
    // does. The old value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnvironment (const char* nameToUse, const char* value)
        : name (nameToUse)
    {
        if (const char* old = std::getenv (name))
            saved = old;
        setenv (name, value, 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was unset before is removed again rather than left empty, since the two
        // can mean different things to a reader.
        if (saved)
            setenv (name, saved->c_str(), 1);
        else
            unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

// Gives each test its own home folder and a running JUCE, with no log open when the test body
// begins.
class LogFileTest : public ::testing::Test
{
protected:
    // Declared first, so the home exists before JUCE starts and before the constructor body runs,
    // and goes away last.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;

    // Some tests end with the log still open. Without this call getInstance() would hand the next
    // test that old log and write no header in the new home.
    LogFileTest() { logging::LogFile::deleteInstance(); }

    juce::File logFile() const { return home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log"); }

    // Reads raw bytes, so CR LF and zero bytes arrive unchanged; a file that does not exist gives
    // an empty string. Several tests call this while the log is open and so count on entries
    // having reached the file already.
    std::string contents() const
    {
        juce::MemoryBlock bytes;
        logFile().loadFileAsData (bytes);
        return bytes.isEmpty() ? std::string() : std::string ((const char*) bytes.getData(), bytes.getSize());
    }

    // The header as a fresh log file writes it here.
    std::string freshHeader()
    {
        // Expects no open log. The text is read before deleteInstance() because closing appends a
        // line of its own, and the file is deleted before and after so that nothing precedes the
        // header and nothing is left for the caller.
        logFile().deleteFile();
        logging::LogFile::getInstance();
        const auto text = contents();
        logging::LogFile::deleteInstance();
        logFile().deleteFile();
        return text;
    }
};

// Returns the lines without their CR LF; a lone CR or LF stays inside its line. "\r\na\r\n" gives
// "" and "a". Empty text gives no lines and passes the check, so callers assert the number of
// lines before indexing.
std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;

    for (size_t end; (end = text.find ("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back (text.substr (start, end - start));

    // After the loop start lies just behind the last CR LF, so any difference from the size is an
    // unfinished last line, which is not returned.
    EXPECT_EQ (start, text.size()) << "text does not end with CR LF";
    return lines;
}

TEST_F (LogFileTest, CreatesItsFoldersAndWritesTheHeader)
{
    // Shows that the folders seen afterwards come from opening the log and not from the fixture.
    ASSERT_FALSE (home.folder.getChildFile (".config/.logs").exists());
    ASSERT_NE (logging::LogFile::getInstance(), nullptr);

    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 8u);

    using S = juce::SystemStats;
    // The header opens with a line break, which makes its first line empty.
    EXPECT_EQ (lines[0], "");
    EXPECT_EQ (lines[1], std::string (80, '-'));
    EXPECT_EQ (lines[2], "Echolith 1.8.1");
    EXPECT_EQ (
        lines[3],
        ("OS " + S::getOperatingSystemName() + (S::isOperatingSystem64Bit() ? " 64-bit" : " 32-bit")).toStdString());
    EXPECT_EQ (lines[4], juceRegionLine());
    EXPECT_EQ (lines[5],
               ("SYSTEM speed: " + juce::String (S::getCpuSpeedInMegahertz()) + "Mhz cores: "
                + juce::String (S::getNumCpus()) + " memory: " + juce::String (S::getMemorySizeInMegabytes()) + "MB ")
                   .toStdString());
    // The test cannot know the build time, so only the form is checked; _ admits a day padded with
    // a blank.
    EXPECT_TRUE (hasShape (lines[6], "BUILT 00:00:00 Aaa _0 0000")) << lines[6];
    EXPECT_EQ (lines[7], expectedInstructionSets());

    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    // Equality, not a minimum: the display lines end the header. With two displays there are ten
    // lines.
    ASSERT_EQ (lines.size(), 8u + (size_t) displays.size());

    for (int i = 0; i < displays.size(); ++i)
    {
        const auto& display = displays.getReference (i);
        const auto area = display.totalArea;
        EXPECT_EQ (lines[8 + (size_t) i],
                   ("DISPLAY " + juce::String (i + 1) + " area: " + juce::String (area.getX()) + " "
                    + juce::String (area.getY()) + " " + juce::String (area.getWidth()) + " "
                    + juce::String (area.getHeight()) + " DPI: " + juce::String (display.dpi)
                    + " scale: " + juce::String (display.scale) + (display.isMain ? " main" : ""))
                       .toStdString());
    }
}

// The header names the user's region and language, and the host process,
// here in the "C" locale, keeps printing its numbers as it did.
TEST_F (LogFileTest, TheHeaderNamesTheUsersRegionAndLeavesTheProcessLocaleAlone)
{
    // The comparison at the end means something only if the process starts out in the "C" locale.
    ASSERT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    // Changes only the environment; the process locale stays as it is until something calls
    // setlocale with an empty name. LC_ALL outranks LANG and the other LC_ variables.
    const ScopedEnvironment user ("LC_ALL", "de_DE.UTF-8");
    // Tries the environment's locale without switching the process to it, so a machine lacking
    // German fails here with the reason instead of at the region line.
    const auto german = newlocale (LC_ALL_MASK, "", static_cast<locale_t> (nullptr));
    ASSERT_NE (german, static_cast<locale_t> (nullptr)) << "de_DE.UTF-8 is not installed (scripts/install-deps.sh)";
    freelocale (german);

    const auto lines = splitLines (freshHeader());

    ASSERT_GE (lines.size(), 5u);
    EXPECT_EQ (lines[4], "REGION Germany language: German");
    EXPECT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    char printed[16];
    // A process left in the German locale would print "1,50".
    std::snprintf (printed, sizeof (printed), "%.2f", 1.5);
    EXPECT_STREQ (printed, "1.50");
}

TEST_F (LogFileTest, EntryIsStampTextAndCrLfAndShutdownClosesTheLog)
{
    // Stamps count whole seconds, so the entry may carry either the one taken before or the one
    // taken after, as when the clock moves from 10:00:00 to 10:00:01 in between.
    const auto before = logging::getTimeStamp().toStdString();
    logging::LogFile::getInstance()->write ("Opening preferences file");
    const auto after = logging::getTimeStamp().toStdString();

    logging::LogFile::deleteInstance();

    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 2u);
    // The closing line comes last and bears no stamp, which puts the entry second from the end.
    const auto& entry = lines[lines.size() - 2];
    EXPECT_EQ (entry.substr (stampLength), " - Opening preferences file");
    const auto stamp = entry.substr (0, stampLength);
    EXPECT_TRUE (stamp == before || stamp == after) << entry;
    EXPECT_EQ (lines.back(), "Closing log file");
}

TEST_F (LogFileTest, InstanceLinesCarryTheTag)
{
    // Kept outside the block because the logger must be gone, and its closing line written, before
    // the file is read.
    std::string tag;
    {
        logging::InstanceLogger logger;
        tag = logger.getTag().toStdString();
        EXPECT_EQ (logger.getTag(), logging::InstanceLogger::makeTag (logger.getId()));
        // An empty text still makes an entry, which ends in the blank after the tag.
        logger.log ("");
    }

    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 3u);
    const std::string expected[] = { " - " + tag + " Instance started", " - " + tag + " ",
                                     " - " + tag + " Instance closed" };

    // Compares the last three lines in order, so the header before them may have any number of
    // display lines.
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& line = lines[lines.size() - 3 + i];
        EXPECT_TRUE (hasShape (line.substr (0, stampLength), stampShape)) << line;
        EXPECT_EQ (line.substr (stampLength), expected[i]);
    }
}

TEST (InstanceLoggerTag, LowerCaseHexadecimalWithoutLeadingZeros)
{
    // 255 needs two digits, 0x0abc0def loses its leading zero, and the largest 32-bit value must
    // not turn into a negative number.
    EXPECT_EQ (logging::InstanceLogger::makeTag (255), juce::String ("[0xff]"));
    EXPECT_EQ (logging::InstanceLogger::makeTag (0x0abc0def), juce::String ("[0xabc0def]"));
    EXPECT_EQ (logging::InstanceLogger::makeTag (0xffffffffu), juce::String ("[0xffffffff]"));
}

TEST_F (LogFileTest, LateEntryAfterShutdownOpensANewLogWithANewHeader)
{
    // The logger outlives the log it started in, so its next entry has to open another one.
    logging::InstanceLogger logger;
    logging::LogFile::deleteInstance();

    logger.log ("late");
    logging::LogFile::deleteInstance();

    const auto text = contents();
    const auto dashes = std::string (80, '-');
    // Searches on from behind the first row of 80 dashes, so a hit belongs to a second header.
    const auto secondHeader = text.find (dashes, text.find (dashes) + 80);
    ASSERT_NE (secondHeader, std::string::npos);
    // The first and last hit differ only if the closing line occurs at least twice, once for each
    // deleteInstance().
    EXPECT_NE (text.find ("Closing log file\r\n"), text.rfind ("Closing log file\r\n"));
    EXPECT_NE (text.find (" late\r\n", secondHeader), std::string::npos);
}

TEST_F (LogFileTest, ConcurrentEntriesNeverInterleave)
{
    // Fetched once before the threads start, so they share one log and only write() runs
    // concurrently.
    auto* log = logging::LogFile::getInstance();
    const auto textOf = [] (int writer, int entry)
    {
        // The 300 trailing characters make each entry long, giving a torn write more room to show.
        return "writer " + juce::String (writer) + " entry " + juce::String (entry) + " "
               + juce::String::repeatedString ("x", 300);
    };

    std::vector<std::thread> writers;

    // The writer's number is captured by value because the loop changes it while threads are
    // running.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back (
            [log, w, textOf]
            {
                for (int i = 0; i < 50; ++i)
                    log->write (textOf (w, i));
            });

    for (auto& writer : writers)
        writer.join();

    // The order between threads is open, so the 200 entries are compared as sorted collections; a
    // multiset also reveals an entry written twice.
    std::multiset<std::string> expected, found;

    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 50; ++i)
            expected.insert (" - " + textOf (w, i).toStdString());

    for (const auto& line : splitLines (contents()))
        if (line.find (" - writer ") != std::string::npos)
        {
            EXPECT_TRUE (hasShape (line.substr (0, stampLength), stampShape)) << line;
            found.insert (line.substr (stampLength));
        }

    EXPECT_EQ (found, expected);
}

struct TrimCase
{
    const char* name;
    std::string original;
    std::string kept; // what must remain before the new header
};

// The size is that of the whole result, with the filler taking what head and tail leave. The tail
// must not be longer than the size, or the unsigned subtraction wraps round.
std::string filled (std::string head, size_t size, char filler, const std::string& tail = {})
{
    head.resize (size - tail.size(), filler);
    return head + tail;
}

constexpr size_t mebibyte = 1 << 20;

TEST_F (LogFileTest, TrimsOnlyAboveOneMebibyteToTheFirstLineBreakOfTheLastMebibyte)
{
    const auto body = filled ("", mebibyte - 10, 'a', "\r\nlast\r\n");
    // The search for a break starts 1 MiB before the end. In the second case that is at the "1",
    // and the CR four bytes on leaves 1 MiB - 4. In the third it falls on the LF of the pair,
    // which is itself a break. The last case shows that a lone LF counts too. The string with the
    // zero byte needs its explicit length, as the literal would otherwise end at the zero.
    const TrimCase cases[] = {
        { "exactly 1 MiB is kept", filled ("", mebibyte, 'b', "\r\n"), filled ("", mebibyte, 'b', "\r\n") },
        { "one byte over cuts at the first CR", "0" + filled ("1234\r\n", mebibyte, 'c'),
          filled ("\r\n", mebibyte - 4, 'c') },
        { "a cut inside CR LF keeps the LF", "\r\n" + filled ("", mebibyte - 1, 'd'), filled ("\n", mebibyte, 'd') },
        { "no line break is left alone", filled ("", mebibyte + 100, 'e'), filled ("", mebibyte + 100, 'e') },
        { "a zero byte before the break is left alone", filled ("", mebibyte + 5, 'f', std::string ("\0\r\n", 3)),
          filled ("", mebibyte + 5, 'f', std::string ("\0\r\n", 3)) },
        { "only the last line is kept", filled ("", 2 * mebibyte, 'g', "\nend\r\n"), "\nend\r\n" },
    };

    // Taken before the loop because freshHeader() deletes the log file.
    const auto header = freshHeader();

    for (const auto& c : cases)
    {
        logFile().replaceWithData (c.original.data(), c.original.size());
        // Opening the log trims the old file and then appends the header; it is closed again below
        // so that the next case opens anew.
        logging::LogFile::getInstance();
        const auto text = contents();
        logging::LogFile::deleteInstance();

        EXPECT_EQ (text.size(), c.kept.size() + header.size()) << c.name;
        EXPECT_TRUE (text.compare (0, c.kept.size(), c.kept) == 0) << c.name;
        // 84 bytes are the empty line, the 80 dashes and their two CR LF pairs: 2 + 80 + 2.
        EXPECT_TRUE (text.compare (c.kept.size(), 84, header, 0, 84) == 0) << c.name;
    }

    // Trimming must leave no helper file beside the log.
    EXPECT_EQ (logFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}
TEST_F (LogFileTest, CrashHandlerAppendsAStampedBacktraceAndTheProcessIsKilled)
{
    logging::LogFile::getInstance();
    // The log holds nothing but its header yet, so the crash entry starts at this offset.
    const auto headerSize = contents().size();
    const auto before = logging::getTimeStamp().toStdString();

    // The statement runs in a child process, so the handler is never installed in the test
    // process; the entry is read from the file afterwards. The child must end by SIGKILL although
    // SIGABRT was raised.
    EXPECT_EXIT (
        {
            logging::installCrashHandler();
            std::raise (SIGABRT);
        },
        ::testing::KilledBySignal (SIGKILL), "");

    const auto after = logging::getTimeStamp().toStdString();
    const auto entry = contents().substr (headerSize);

    ASSERT_GT (entry.size(), stampLength + 3);
    const auto stamp = entry.substr (0, stampLength);
    EXPECT_TRUE (stamp == before || stamp == after) << stamp << " outside " << before << " .. " << after;
    EXPECT_EQ (entry.substr (stampLength, 3), " - ");

    // One frame per line, then the empty line that ends the entry.
    EXPECT_GE (std::count (entry.begin(), entry.end(), '\n'), 4);
    // The LF ends the last frame line and the CR LF is the empty line; it is also one of the four
    // line breaks counted above, leaving at least three for lines before it.
    EXPECT_EQ (entry.substr (entry.size() - 3), "\n\r\n");
}
} // namespace
