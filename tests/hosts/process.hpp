// Running the program or Xvfb as a child process, for the host tests.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tl::test {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

inline std::string find_program(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && executable(dir + "/" + name)) return dir + "/" + name;
    return "";
}

struct Child {
    pid_t pid = -1;
    std::string out_path, err_path;
};

// Starts argv with stdout and stderr going to files; `unset` names environment variables the child
// must not see, `set` holds "NAME=value" entries to add.
inline Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& unset = {},
                   const std::vector<std::string>& set = {}) {
    static int serial = 0;
    Child c;
    std::string base =
        "/tmp/touchline-child-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    c.out_path = base + ".out";
    c.err_path = base + ".err";
    c.pid = fork();
    if (c.pid == 0) {
        // A window's settings go to a folder of the child's own, never the user's, unless the
        // test names one.
        setenv("XDG_CONFIG_HOME", (base + ".config").c_str(), 1);
        for (const std::string& name : unset) unsetenv(name.c_str());
        for (const std::string& entry : set) putenv(const_cast<char*>(entry.c_str()));
        int out = open(c.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(c.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return c;
}

// Exit status, or 128 + signal; -1 when it had to be killed after `seconds`.
inline int finish(const Child& c, int seconds = 30) {
    for (int i = 0; i < seconds * 100; ++i) {
        int status = 0;
        if (waitpid(c.pid, &status, WNOHANG) == c.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
    return -1;
}

struct Run {
    int status;
    std::string out, err;
};

inline Run run_program(const std::vector<std::string>& argv,
                       const std::vector<std::string>& unset = {},
                       const std::vector<std::string>& set = {}) {
    Child c = spawn(argv, unset, set);
    Run r{finish(c), read_text(c.out_path), read_text(c.err_path)};
    unlink(c.out_path.c_str());
    unlink(c.err_path.c_str());
    return r;
}

}  // namespace tl::test
