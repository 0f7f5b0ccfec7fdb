/*
 * Forks and executes a program; the parent returns at once, while the child either becomes the
 * program or exits.
 */
#include "ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

pid_t startChildProgram (const std::vector<std::string>& arguments, const std::string& outputPath, ChildOutput output)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);
    const auto flags = O_WRONLY | O_CREAT | (output == ChildOutput::append ? O_APPEND : O_TRUNC);

    const auto parent = getpid();
    const auto child = fork();
    // Also the way out for a failed fork, whose -1 is not zero.
    if (child != 0)
        return child;

    prctl (PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended before prctl would send no signal.
    if (getppid() != parent)
        _exit (1);
    const auto out = open (outputPath.c_str(), flags, 0600);
    if (out >= 0)
    {
        dup2 (out, STDOUT_FILENO);
        dup2 (out, STDERR_FILENO);
        close (out);
    }
    execv (argv[0], argv.data());
    // Reached only when execv fails.
    _exit (127);
}
