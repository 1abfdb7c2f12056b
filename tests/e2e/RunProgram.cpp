/*
 * Forks a child whose stdout and stderr share one pipe, drains that pipe to its end, and only then
 * reaps the child, so long output cannot fill the pipe and stall both sides.
 */
#include "RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    // The pointers borrow from `program` and `arguments`; execv needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // _exit skips the atexit handlers and stdio buffers copied from the parent.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Set after the dummy drivers, so the caller's values win.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        // A relative `program` resolves against workingFolder here.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held this write end open, read would never report end of file.
    close(pipeEnds[1]);
    ProgramResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}
