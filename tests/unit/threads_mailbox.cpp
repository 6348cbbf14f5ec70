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
int search(EngineContext& ctx, const EngineCommand&, int) {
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
int stop(EngineContext&, const EngineCommand&, int in_search) {
    if (in_search) {
        standin::log.push_back("stop deferred");
        return 1;
    }
    standin::log.push_back("stop run");
    set_engine_ready();
    return 0;
}

// Served inside a search: ends it normally.
int finish(EngineContext& ctx, const EngineCommand& command, int in_search) {
    ctx.worker.search.move_now = 1;
    return standin::record(ctx, command, in_search);
}

AutoResetEvent hold_entered, hold_release;

// Keeps the slot until the test releases it, checking that nothing has
// overwritten it meanwhile.
int hold(EngineContext&, const EngineCommand&, int) {
    hold_entered.set();
    hold_release.wait();
    standin::log.push_back("hold saw " + command_text::text_of(mailbox.slot));
    set_engine_ready();
    return 0;
}

// Remarks are recorded, GO searches, ABORT cannot be served inside a
// search, HINT can, STOP ends the search, STATUS holds the slot.
const EngineCommandRow table[] = {
    {Command::REMARK, standin::record},      {Command::GO, search},        {Command::ABORT, stop},
    {Command::HINT, standin::record},        {Command::STOP, finish},      {Command::STATUS, hold},
    {Command::READY, standin::sync_handler}, {Command::NEW_GAME, nullptr},
};

void rec(const std::string& text) {
    post_command(Command::REMARK, text.c_str());
}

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
    for (int i = 0; i < 50; ++i) rec(std::to_string(i));
    Log want;
    for (int i = 0; i < 50; ++i) want.push_back("remark " + std::to_string(i));
    EXPECT_EQ(finish_log(), want);
}

TEST_F(Mailbox, PostWaitsUntilTheEngineHasFinishedTheSlot) {
    post_command(Command::STATUS);
    hold_entered.wait();
    std::atomic<bool> posted{false};
    std::thread second([&] {
        rec("second");
        posted = true;
    });
    // The second post cannot have written the slot while hold has it.
    EXPECT_FALSE(posted.load());
    hold_release.set();
    second.join();
    EXPECT_EQ(finish_log(), (Log{"hold saw status", "remark second"}));
}

TEST_F(Mailbox, ServedCommandsRunInsideTheSearch) {
    post_command(Command::GO);
    post_command(Command::HINT);
    rec("x");
    post_command(Command::STOP);
    EXPECT_EQ(finish_log(), (Log{"search start", "hint [in search]", "remark x [in search]",
                                 "stop [in search]", "search finished"}));
}

TEST_F(Mailbox, DeferredCommandRunsOnceAfterTheSearch) {
    post_command(Command::GO);
    post_command(Command::ABORT);
    rec("after");
    EXPECT_EQ(finish_log(),
              (Log{"search start", "stop deferred", "search aborted", "stop run", "remark after"}));
}

TEST_F(Mailbox, DeferredSearchStartsAfterTheInterruptedOneReturns) {
    // A search command that cannot be served inside a search (like a new
    // think) stops the running one and then starts its own.
    post_command(Command::GO);
    post_command(Command::ABORT);
    post_command(Command::GO);
    post_command(Command::STOP);
    EXPECT_EQ(finish_log(), (Log{"search start", "stop deferred", "search aborted", "stop run",
                                 "search start", "stop [in search]", "search finished"}));
}

TEST_F(Mailbox, CommandsNoTableHoldsAreAnsweredAndFreeTheSlot) {
    CapturedOutput out;
    post_command(Command::UNDO);
    post_command(Command::LEVEL, 40);
    rec("fine");
    EXPECT_EQ(finish_log(), Log{"remark fine"});
    EXPECT_EQ(out.lines(),
              (Log{"Error (internal error #3): " + std::to_string(int(Command::UNDO)),
                   "Error (internal error #3): " + std::to_string(int(Command::LEVEL))}));
}

TEST_F(Mailbox, ACommandsTextIsCutToFit) {
    rec(std::string(3000, 'x'));
    EXPECT_EQ(finish_log(), Log{"remark " + std::string(COMMAND_TEXT_SIZE - 1, 'x')});
}

} // namespace
