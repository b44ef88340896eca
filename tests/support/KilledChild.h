#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

struct KilledRun {
    std::int64_t acks = 0; // steps the child acknowledged before it went
    bool killed = false;   // false when it ended on its own first
};

// Forks a child that runs `child(ackFd)`, writing the number of each step it finishes (first,
// first + 1, ...) to ackFd, and kills it with SIGKILL once `killAfter` steps were acknowledged.
// Wrap the call in ASSERT_NO_FATAL_FAILURE.
template <class Child>
void RunKilledAfter(std::int64_t first, std::int64_t killAfter, Child&& child, KilledRun& run) {
    run = {};
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);

    bool sent = false;
    auto killAt = [&](std::int64_t count) {
        if (!sent && count == killAfter) {
            ::kill(pid, SIGKILL);
            sent = true;
        }
    };
    killAt(0);
    std::int64_t n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        ASSERT_EQ(n, first + run.acks);
        killAt(++run.acks);
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the child failed with " << WEXITSTATUS(status);
    run.killed = WIFSIGNALED(status);
}

} // namespace test_support
