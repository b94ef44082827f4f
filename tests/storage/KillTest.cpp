// A writer killed with SIGKILL at random moments never leaves a damaged file or loses a flush.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;
using namespace storage_test;

namespace {
class KillTest : public TempDirTest {};

// The child: continues the counter from the file, flushing each step and reporting each value
// that Flush returned for.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
    Log::SetEcho(false);
    KeyValueStore store;
    store.Open(path);
    // Picks up where the previous killed child stopped, so the counter keeps growing over all
    // rounds.
    int value = store.GetInt("counter");
    for (int i = 0; i < 1000000; ++i) {
        store.SetInt("counter", ++value);
        store.SetString("note", "value " + std::to_string(value));
        if (!store.Flush()) _exit(3);
        // Reported only after Flush succeeded, so a value in the pipe is one the file must hold.
        // _exit skips the exit handlers and stream buffers copied from the parent by fork.
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
    _exit(0);
}

TEST_F(KillTest, EveryKillLeavesASoundFileWithTheLastFlushOrLater) {
    const std::string path = Path("prefs.db");
    std::mt19937 rng(20240531);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds after the first report
    const int kills = 200;
    int lastFlushed = 0;
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(path, fds[1]);
        }
        // The parent must drop its copy of the write end, or the draining loop below would never
        // see end of file and would block.
        close(fds[1]);
        int value = 0;
        // Waits for the first report, so each round has at least one flush behind it before the
        // kill.
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value)) << "kill " << k;
        lastFlushed = value;
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself, with code 3 or 4 after a failed flush or write, fails
        // here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << k << " status " << status;
        // Reports written before the kill remain in the pipe; the last one is the newest value
        // known to be flushed.
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            lastFlushed = value;
        close(fds[0]);

        FileView view = ReadFile(path, "counter");
        ASSERT_EQ(view.integrity, "ok") << "kill " << k;
        ASSERT_TRUE(view.found) << "kill " << k;
        // The file may be ahead of the reports, as the kill can fall between Flush and write, but
        // never behind.
        ASSERT_GE(view.number, lastFlushed) << "kill " << k;
    }
    EXPECT_GE(lastFlushed, kills);
}

}  // namespace
