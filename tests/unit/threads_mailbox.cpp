// The mailbox hand-shake between the front end and the engine thread, with a
// stand-in command table and a stand-in search that polls like the real one.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine_standin.h"

namespace {

using Log = std::vector<std::string>;

// A search that runs until it is stopped or told to finish, polling the
// mailbox at every step.
int search(EngineContext& ctx, const char*, char**, int, int) {
    ctx.worker.search.abort_search = 0;
    ctx.worker.search.move_now = 0;
    standin::log.push_back("search start");
    set_engine_ready(); // the front end may post while the engine searches
    while (!ctx.worker.search.abort_search && !ctx.worker.search.move_now) {
        poll_mailbox(ctx);
        std::this_thread::yield();
    }
    standin::log.push_back(ctx.worker.search.abort_search ? "search aborted" : "search finished");
    return 0;
}

// Cannot be served inside a search.
int stop(EngineContext&, const char* line, char**, int, int in_search) {
    if (in_search) {
        standin::log.push_back(std::string(line) + " deferred");
        return 1;
    }
    standin::log.push_back(std::string(line) + " run");
    set_engine_ready();
    return 0;
}

// Served inside a search: ends it normally.
int finish(EngineContext& ctx, const char* line, char** words, int count, int in_search) {
    ctx.worker.search.move_now = 1;
    return standin::record(ctx, line, words, count, in_search);
}

AutoResetEvent hold_entered, hold_release;

// Keeps the slot until the test releases it, checking that nothing has
// overwritten it meanwhile.
int hold(EngineContext&, const char*, char**, int, int) {
    hold_entered.set();
    hold_release.wait();
    standin::log.push_back(std::string("hold saw ") + mailbox.slot);
    set_engine_ready();
    return 0;
}

const EngineCommandRow table[] = {
    {"rec", 2, 3, standin::record},        {"search", 1, 1, search}, {"stop", 1, 1, stop},
    {"serve", 1, 1, standin::record},      {"finish", 1, 1, finish}, {"hold", 1, 1, hold},
    {"sync", 1, 1, standin::sync_handler}, {nullptr, 0, 0, nullptr},
};

class Mailbox : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { standin::start(table); }
    void SetUp() override { standin::take_log(); }
    Log finish_log() {
        standin::sync();
        return standin::take_log();
    }
};

TEST_F(Mailbox, CommandsRunInOrderPosted) {
    for (int i = 0; i < 50; ++i) post_command("rec %d", i);
    Log want;
    for (int i = 0; i < 50; ++i) want.push_back("rec " + std::to_string(i));
    EXPECT_EQ(finish_log(), want);
}

TEST_F(Mailbox, PostWaitsUntilTheEngineHasFinishedTheSlot) {
    post_command("hold");
    hold_entered.wait();
    std::atomic<bool> posted{false};
    std::thread second([&] {
        post_command("rec second");
        posted = true;
    });
    // The second post cannot have written the slot while hold has it.
    EXPECT_FALSE(posted.load());
    hold_release.set();
    second.join();
    EXPECT_EQ(finish_log(), (Log{"hold saw hold", "rec second"}));
}

TEST_F(Mailbox, ServedCommandsRunInsideTheSearch) {
    post_command("search");
    post_command("serve");
    post_command("rec x");
    post_command("finish");
    EXPECT_EQ(finish_log(), (Log{"search start", "serve [in search]", "rec x [in search]",
                                 "finish [in search]", "search finished"}));
}

TEST_F(Mailbox, DeferredCommandRunsOnceAfterTheSearch) {
    post_command("search");
    post_command("stop");
    post_command("rec after");
    EXPECT_EQ(finish_log(),
              (Log{"search start", "stop deferred", "search aborted", "stop run", "rec after"}));
}

TEST_F(Mailbox, DeferredSearchStartsAfterTheInterruptedOneReturns) {
    // A search command that cannot be served inside a search (like a new
    // think) stops the running one and then starts its own.
    post_command("search");
    post_command("stop");
    post_command("search");
    post_command("finish");
    EXPECT_EQ(finish_log(), (Log{"search start", "stop deferred", "search aborted", "stop run",
                                 "search start", "finish [in search]", "search finished"}));
}

TEST_F(Mailbox, BadLinesAreAnsweredAndFreeTheSlot) {
    CapturedOutput out;
    post_command("nosuch 1 2");
    post_command("rec");
    post_command("rec a b c");
    post_command("   ");
    post_command("%s", "");
    post_command("rec fine");
    EXPECT_EQ(finish_log(), Log{"rec fine"});
    EXPECT_EQ(out.lines(),
              (Log{"Error (internal error #3): nosuch 1 2", "Error (internal error #1): rec",
                   "Error (internal error #2): rec a b c"}));
}

TEST_F(Mailbox, PostedTextIsCutAtALineFeedAndAtTheSlotSize) {
    post_command("rec first\nrec second");
    post_command("rec %s", std::string(3000, 'x').c_str());
    Log got = finish_log();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "rec first");
    EXPECT_EQ(got[1], "rec " + std::string(MAILBOX_SLOT_SIZE - 1 - 4, 'x'));
}

} // namespace
