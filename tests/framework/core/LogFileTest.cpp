/*
 * Checks the log file, the instance logger and the crash handler by running them against a real
 * file under a temporary home and reading its raw bytes back. The log is one process-wide object:
 * getInstance opens it and writes the header, deleteInstance adds the closing line and lets go of
 * it. Each test starts without an instance, so the place where it first calls getInstance or logs
 * decides when the file is opened and trimmed. Whether contents() is read before or after
 * deleteInstance decides if the closing line is part of the text.
 */
#include "framework/core/CrashHandler.h"
#include "framework/core/InstanceLogger.h"
#include "framework/core/LogFile.h"
#include "framework/core/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <regex>
#include <thread>

namespace
{
// Holds no capture group of its own, so a test that wants the stamp wraps the pattern in
// parentheses and reads match[1].
const std::string stampPattern = R"(\d\d [A-Z][a-z]{2} \d{4} \d\d:\d\d:\d\d)";

class LogFileTest : public ::testing::Test
{
protected:
    // Declared before the JUCE initialiser, so HOME already points at the temporary folder when
    // JUCE starts, and the folder is deleted after JUCE has shut down.
    TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;

    // An instance left open by an earlier test still belongs to that test's home; dropping it
    // makes the next getInstance open a file under the new one.
    LogFileTest() { logging::LogFile::deleteInstance(); }

    juce::File logFile() const { return home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log"); }

    std::string contents() const
    {
        // Read as bytes so that CR LF pairs and zero bytes arrive unchanged. The string is built
        // with an explicit size because a zero byte would otherwise end it, and a missing file
        // gives an empty string.
        juce::MemoryBlock bytes;
        logFile().loadFileAsData (bytes);
        return bytes.isEmpty() ? std::string() : std::string ((const char*) bytes.getData(), bytes.getSize());
    }

    // The header as a fresh log file writes it here.
    std::string freshHeader()
    {
        // Deleting the file first leaves nothing but the header to read. The text is taken before
        // deleteInstance, which would add the closing line, and the second deletion leaves the
        // folder ready for the caller's own file.
        logFile().deleteFile();
        logging::LogFile::getInstance();
        const auto text = contents();
        logging::LogFile::deleteInstance();
        logFile().deleteFile();
        return text;
    }
};

// Splits at CR LF and drops the breaks: "a\r\nb\r\n" gives "a" and "b" with start ending at 6, the
// size of the text. An unfinished last line is not returned but fails the expectation, and a lone
// LF stays inside its line.
std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;

    for (size_t end; (end = text.find ("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back (text.substr (start, end - start));

    EXPECT_EQ (start, text.size()) << "text does not end with CR LF";
    return lines;
}

TEST_F (LogFileTest, CreatesItsFoldersAndWritesTheHeader)
{
    // Shows that the folders are really made by getInstance and were not there beforehand.
    ASSERT_FALSE (home.folder.getChildFile (".config/.logs").exists());
    ASSERT_NE (logging::LogFile::getInstance(), nullptr);

    // The log is still open, so the header must already have reached the file, and no closing line
    // follows the display lines.
    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 8u);

    using S = juce::SystemStats;
    // The header begins with a bare CR LF, which sets it apart from whatever the file held before.
    EXPECT_EQ (lines[0], "");
    EXPECT_EQ (lines[1], std::string (80, '-'));
    EXPECT_EQ (lines[2], "Echolith 1.8.1");
    EXPECT_EQ (lines[3], ("OS " + S::getOperatingSystemName() + (S::isOperatingSystem64Bit() ? " 64-bit" : " 32-bit")).toStdString());
    EXPECT_EQ (lines[4], ("REGION " + S::getUserRegion() + " language: " + S::getUserLanguage()).toStdString());
    EXPECT_EQ (lines[5], ("SYSTEM speed: " + juce::String (S::getCpuSpeedInMegahertz()) + "Mhz cores: "
                          + juce::String (S::getNumCpus()) + " memory: "
                          + juce::String (S::getMemorySizeInMegabytes()) + "MB ").toStdString());
    EXPECT_TRUE (std::regex_match (lines[6], std::regex (R"(BUILT \d\d:\d\d:\d\d [A-Z][a-z]{2} [ \d]\d \d{4})"))) << lines[6];
    // The outer star accepts an empty line for a processor with none of these features, and each
    // name may be followed by a space or by the end of the line.
    EXPECT_TRUE (std::regex_match (lines[7], std::regex (R"(((MMX|3DNOW|SSE|SSE2|SSE3|SSSE3|SSE41|SSE42|AVX|AVX2)( |$))*)")))
        << lines[7];

    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    // Eight fixed lines come first, then one for each display, numbered from 1: lines[8] is
    // "DISPLAY 1". Without displays the header ends after the eight.
    ASSERT_EQ (lines.size(), 8u + (size_t) displays.size());

    for (size_t i = 8; i < lines.size(); ++i)
        EXPECT_TRUE (std::regex_match (lines[i], std::regex ("DISPLAY " + std::to_string (i - 7)
                                                             + R"( area: -?\d+ -?\d+ \d+ \d+ DPI: \S+ scale: \S+( main)?)")))
            << lines[i];
}

TEST_F (LogFileTest, EntryIsStampTextAndCrLfAndShutdownClosesTheLog)
{
    // The clock may move on to the next second during the write, so the entry may carry the stamp
    // taken before it or the one taken after it.
    const auto before = logging::getTimeStamp().toStdString();
    logging::LogFile::getInstance()->write ("Opening preferences file");
    const auto after = logging::getTimeStamp().toStdString();

    // Closing appends its own line, which is why the entry is looked for at the last position but
    // one.
    logging::LogFile::deleteInstance();

    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 2u);
    const auto& entry = lines[lines.size() - 2];
    std::smatch match;
    ASSERT_TRUE (std::regex_match (entry, match, std::regex ("(" + stampPattern + ") - Opening preferences file"))) << entry;
    EXPECT_TRUE (match[1] == before || match[1] == after);
    EXPECT_EQ (lines.back(), "Closing log file");
}

TEST_F (LogFileTest, InstanceLinesCarryTheTag)
{
    // Declared outside the block because the logger must be destroyed, and so write its closing
    // line, before the file is read. The log itself stays open, which makes the logger's three
    // lines the last ones.
    std::string tag;
    {
        logging::InstanceLogger logger;
        tag = logger.getTag().toStdString();
        EXPECT_EQ (logger.getTag(), logging::InstanceLogger::makeTag (logger.getId()));
        logger.log ("");
    }

    const auto lines = splitLines (contents());
    ASSERT_GE (lines.size(), 3u);
    // The brackets of the tag would form a character class in a regular expression, so each gets a
    // backslash: "[0xff]" becomes "\[0xff\]".
    const auto tagPattern = std::regex_replace (tag, std::regex (R"([\[\]])"), R"(\$&)");
    EXPECT_TRUE (std::regex_match (lines[lines.size() - 3], std::regex (stampPattern + " - " + tagPattern + " Instance started")));
    // An empty message still leaves the space that follows the tag.
    EXPECT_TRUE (std::regex_match (lines[lines.size() - 2], std::regex (stampPattern + " - " + tagPattern + " ")));
    EXPECT_TRUE (std::regex_match (lines[lines.size() - 1], std::regex (stampPattern + " - " + tagPattern + " Instance closed")));
}

TEST (InstanceLoggerTag, LowerCaseHexadecimalWithoutLeadingZeros)
{
    EXPECT_EQ (logging::InstanceLogger::makeTag (255), juce::String ("[0xff]"));
    // The top digit of this id is zero and disappears, leaving seven digits; the largest id below
    // must keep its eight and not turn into a negative number.
    EXPECT_EQ (logging::InstanceLogger::makeTag (0x0abc0def), juce::String ("[0xabc0def]"));
    EXPECT_EQ (logging::InstanceLogger::makeTag (0xffffffffu), juce::String ("[0xffffffff]"));
}

TEST_F (LogFileTest, LateEntryAfterShutdownOpensANewLogWithANewHeader)
{
    // The logger outlives the log it started with, so its next entry has to open the file again.
    logging::InstanceLogger logger;
    logging::LogFile::deleteInstance();

    logger.log ("late");
    logging::LogFile::deleteInstance();

    const auto text = contents();
    const auto dashes = std::string (80, '-');
    // The search resumes 80 characters after the start of the first dash line, so that the same
    // line is not found twice.
    const auto secondHeader = text.find (dashes, text.find (dashes) + 80);
    ASSERT_NE (secondHeader, std::string::npos);
    // The first and the last match differ only if the closing line occurs at least twice, once for
    // each shutdown.
    EXPECT_NE (text.find ("Closing log file\r\n"), text.rfind ("Closing log file\r\n"));
    EXPECT_NE (text.find (" late\r\n", secondHeader), std::string::npos);
}

TEST_F (LogFileTest, ConcurrentEntriesNeverInterleave)
{
    // Fetched once before the threads start, so the test is about concurrent writes and not about
    // concurrent creation.
    auto* log = logging::LogFile::getInstance();
    std::vector<std::thread> writers;

    for (int w = 0; w < 4; ++w)
        writers.emplace_back ([log, w] {
            // The 300 filler characters make an entry long enough for a mixed-up write to show,
            // either as a line that fails the pattern or as a count other than 4 * 50 = 200.
            for (int i = 0; i < 50; ++i)
                log->write ("writer " + juce::String (w) + " entry " + juce::String (i) + " " + juce::String::repeatedString ("x", 300));
        });

    for (auto& writer : writers)
        writer.join();

    int entries = 0;

    for (const auto& line : splitLines (contents()))
        if (line.find (" - writer ") != std::string::npos)
        {
            EXPECT_TRUE (std::regex_match (line, std::regex (stampPattern + R"( - writer \d entry \d+ x{300})")));
            ++entries;
        }

    EXPECT_EQ (entries, 200);
}

struct TrimCase
{
    const char* name;
    std::string original;
    std::string kept; // what must remain before the new header
};

// The size is that of the whole result, head and tail included: a head of 6 characters, no tail
// and a size of 1 MiB give 1048570 fillers. The tail must not be longer than the size.
std::string filled (std::string head, size_t size, char filler, const std::string& tail = {})
{
    head.resize (size - tail.size(), filler);
    return head + tail;
}

constexpr size_t mebibyte = 1 << 20;

TEST_F (LogFileTest, TrimsOnlyAboveOneMebibyteToTheFirstLineBreakOfTheLastMebibyte)
{
    const auto body = filled ("", mebibyte - 10, 'a', "\r\nlast\r\n");
    // In the second case the file is 1 MiB + 1 bytes, so the last mebibyte starts at '1'; the CR
    // is 4 bytes further on, and 1 MiB - 4 bytes remain. The break itself is kept. In the third
    // case the last mebibyte starts between CR and LF, so the LF counts as the first break and the
    // full mebibyte stays. A zero byte ends the search, so a break behind it is not found and the
    // file keeps its size.
    const TrimCase cases[] = {
        { "exactly 1 MiB is kept", filled ("", mebibyte, 'b', "\r\n"), filled ("", mebibyte, 'b', "\r\n") },
        { "one byte over cuts at the first CR", "0" + filled ("1234\r\n", mebibyte, 'c'), filled ("\r\n", mebibyte - 4, 'c') },
        { "a cut inside CR LF keeps the LF", "\r\n" + filled ("", mebibyte - 1, 'd'), filled ("\n", mebibyte, 'd') },
        { "no line break is left alone", filled ("", mebibyte + 100, 'e'), filled ("", mebibyte + 100, 'e') },
        { "a zero byte before the break is left alone", filled ("", mebibyte + 5, 'f', std::string ("\0\r\n", 3)),
          filled ("", mebibyte + 5, 'f', std::string ("\0\r\n", 3)) },
        { "only the last line is kept", filled ("", 2 * mebibyte, 'g', "\nend\r\n"), "\nend\r\n" },
    };

    // Must come before the loop writes its files, because freshHeader deletes the log file.
    const auto header = freshHeader();

    for (const auto& c : cases)
    {
        // Trimming happens when the log is opened, so the file has to be in place before
        // getInstance, and it is read before closing adds another line.
        logFile().replaceWithData (c.original.data(), c.original.size());
        logging::LogFile::getInstance();
        const auto text = contents();
        logging::LogFile::deleteInstance();

        EXPECT_EQ (text.size(), c.kept.size() + header.size()) << c.name;
        // Compared inside EXPECT_TRUE so that a failure prints the name of the case and not a
        // mebibyte of filler.
        EXPECT_TRUE (text.compare (0, c.kept.size(), c.kept) == 0) << c.name;
        // 84 characters are the empty line and the dash line: 2 + 80 + 2.
        EXPECT_TRUE (text.compare (c.kept.size(), 84, header, 0, 84) == 0) << c.name;
    }

    // Trimming must not leave a second file next to the log.
    EXPECT_EQ (logFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}
TEST_F (LogFileTest, CrashHandlerAppendsAStampedBacktraceAndTheProcessIsKilled)
{
    logging::LogFile::getInstance();
    const auto before = logging::getTimeStamp().toStdString();

    // The statement runs in a child process, so the handler is not installed in the test program
    // itself. Only SIGABRT is raised, yet the child has to end by SIGKILL.
    EXPECT_EXIT (
        {
            logging::installCrashHandler();
            std::raise (SIGABRT);
        },
        ::testing::KilledBySignal (SIGKILL), "");

    const auto after = logging::getTimeStamp().toStdString();
    const auto text = contents();
    std::smatch match;
    // The first frame must end in a bare LF, since the class before it excludes CR; ordinary
    // entries end in CR LF and do not match.
    const std::regex entry ("\r\n(" + stampPattern + ") - [^\r\n]+\n");
    ASSERT_TRUE (std::regex_search (text, match, entry)) << text;
    EXPECT_TRUE (match[1] == before || match[1] == after) << match[1] << " outside " << before << " .. " << after;

    // One frame per line, then the empty line that ends the entry.
    const auto backtrace = text.substr ((size_t) match.position (0) + 2);
    // Three line feeds are at least two frames and the empty line.
    EXPECT_GE (std::count (backtrace.begin(), backtrace.end(), '\n'), 3);
    // Nothing may follow the empty line, so the killed process has not written the closing line
    // either.
    EXPECT_EQ (backtrace.substr (backtrace.size() - 3), "\n\r\n");
}
} // namespace
