#pragma once

// The real program run as a player or a shell would run it: its own process, its own
// environment and limits, its output kept in files, its end told as the shell tells it.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmora::testing {

struct ProgramRun {
    // The arguments after the program's name.
    std::vector<std::string> args;
    // "NAME=value" sets a variable; a bare "NAME" takes it out of the environment.
    std::vector<std::string> env;
    // Where standard output goes; empty: a file of its own, read back into out.
    std::string stdoutPath;
    // Where it runs; empty: where the tests run.
    std::string workingDir;
    // Runs in the child just before the program starts (limits, signal dispositions).
    std::function<void()> inChild;
};

struct ProgramEnd {
    bool exited = false;  // ended by itself, with status
    int status = -1;
    int signal = 0;         // or killed by this signal
    bool timedOut = false;  // still running at the deadline, then killed
    std::string out, err;
    // The lines of standard error.
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::string line;
        for (const char c : err) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }
};

// One started run of the program; wait() ends it.
class Program {
  public:
    Program(const std::string& binary, const ProgramRun& run, const std::filesystem::path& scratch)
        : outFile_(scratch / "program.out"), errFile_(scratch / "program.err") {
        std::vector<std::string> envStrings = environmentWith(run.env);
        std::vector<std::string> argStrings{binary};
        argStrings.insert(argStrings.end(), run.args.begin(), run.args.end());
        std::vector<char*> argv = pointers(argStrings);
        std::vector<char*> envp = pointers(envStrings);
        const std::string outPath = run.stdoutPath.empty() ? outFile_.string() : run.stdoutPath;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int in = ::open("/dev/null", O_RDONLY);
            if (out < 0 || err < 0 || in < 0) ::_exit(126);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (!run.workingDir.empty() && ::chdir(run.workingDir.c_str()) != 0) ::_exit(125);
            if (run.inChild) run.inChild();
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }

    ProgramEnd wait(std::chrono::milliseconds deadline = std::chrono::seconds(60)) {
        ProgramEnd end;
        if (pid_ <= 0) return end;
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                end.timedOut = true;
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ended_ = true;
        end.exited = !end.timedOut && WIFEXITED(status);
        if (end.exited) end.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status) && !end.timedOut) end.signal = WTERMSIG(status);
        end.out = readAll(outFile_);
        end.err = readAll(errFile_);
        return end;
    }

  private:
    static std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
        std::vector<std::string> env;
        auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool changed = false;
            for (const auto& c : changes) changed = changed || nameOf(c) == nameOf(entry);
            if (!changed) env.push_back(entry);
        }
        for (const auto& c : changes) {
            if (c.find('=') != std::string::npos) env.push_back(c);
        }
        return env;
    }
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    }
    static std::string readAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path outFile_, errFile_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Runs the program to its end.
inline ProgramEnd runProgram(const std::string& binary, const ProgramRun& run,
                             const std::filesystem::path& scratch) {
    Program program(binary, run, scratch);
    return program.wait();
}

}  // namespace velmora::testing
