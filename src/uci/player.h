// The UCI player on the engine thread: searches the position for go and
// reports; it plays no move on the board, resigns nothing and claims no
// result. Every go gets exactly one bestmove line.
#pragma once

struct EngineContext;
struct SearchLimits;

// Searches under the limits (the mailbox released) until they, stop or
// ponderhit end it; under infinite or ponder the bestmove waits for stop or
// ponderhit even when the search ends by itself.
void uci_go(EngineContext& ctx, const SearchLimits& limits);
// stop: in a search, ends it with its best move; outside, sends the
// bestmove that waits, if one does.
void uci_stop(EngineContext& ctx, bool in_search);
// ponderhit: the pondering search goes on, on the clock of its go.
void uci_ponderhit(EngineContext& ctx, bool in_search);
// Sends the bestmove that waits for stop or ponderhit, if one does (a
// command that moves on from the search answers it first).
void uci_release_bestmove(EngineContext& ctx);
