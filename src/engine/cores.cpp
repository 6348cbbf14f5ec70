// The number of cores the search uses.
#include "engine/cores.h"

#include <cstdio>

#include "engine/context.h"
#include "engine/runtime.h"
#include "io/output.h"
#include "platform/platform.h"

namespace {

// Turns a requested core count into the one the search uses and reports the result to the GUI.
// Idle requests and the set-up value are applied at once; a request made during a search waits in
// the settings until the pending step applies it the same way. The stored count is capped, while
// the comment is built from the original request so that it can explain a difference.
void apply_cores(EngineContext& ctx, int32_t requested, const char* asked) {
    ctx.settings.cores = capped_cores(requested);
    char text[COMMENT_SIZE];
    describe_cores(requested, asked, text, sizeof text);
    send_comment("%s", text);
}

} // namespace

int32_t search_cores(const EngineContext& ctx) {
    return ctx.settings.cores;
}

int32_t cores_limit() {
    const int32_t machine = logical_core_count();
    return machine < MAX_CORES ? machine : MAX_CORES;
}

int32_t capped_cores(int32_t requested) {
    const int32_t limit = cores_limit();
    return requested < 1 ? 1 : requested > limit ? limit : requested;
}

void describe_cores(int32_t requested, const char* asked_text, char* out, int32_t size) {
    const int32_t used = capped_cores(requested);
    char asked[REQUEST_TEXT_SIZE];
    if (asked_text != nullptr)
        std::snprintf(asked, sizeof asked, "%s", asked_text);
    else
        std::snprintf(asked, sizeof asked, "cores %d", int(requested));
    // The order of the tests matters: once equal and below-one requests are gone, the request must
    // exceed the limit. On 8 logical cores, 100 gives 8 and names the machine; on 128 it gives 64
    // and names the engine's limit.
    if (used == requested)
        std::snprintf(out, size_t(size), "Cores: %d", int(used));
    else if (requested < 1)
        std::snprintf(out, size_t(size), "Cores: 1 (%s is below one core)", asked);
    else if (logical_core_count() <= MAX_CORES)
        std::snprintf(out, size_t(size), "Cores: %d (%s capped at the machine's %d logical cores)",
                      int(used), asked, int(logical_core_count()));
    else
        std::snprintf(out, size_t(size), "Cores: %d (%s capped at the engine's limit of %d)",
                      int(used), asked, int(MAX_CORES));
}

void set_cores(EngineContext& ctx, int32_t requested, const char* asked, bool in_search) {
    if (!in_search) return apply_cores(ctx, requested, asked);
    // There is one slot, so a later request in the same search replaces the earlier one. The
    // wording is copied along with it, and an empty text stands for null.
    ctx.settings.pending_cores = requested;
    std::snprintf(ctx.settings.pending_cores_asked, sizeof ctx.settings.pending_cores_asked, "%s",
                  asked ? asked : "");
}

void start_cores(EngineContext& ctx, int32_t requested) {
    ctx.settings.pending_cores = 0;
    char asked[REQUEST_TEXT_SIZE];
    std::snprintf(asked, sizeof asked, "Cores=%d", int(requested));
    apply_cores(ctx, requested, asked);
}

void apply_pending_cores(EngineContext& ctx) {
    // Zero marks an empty slot, so a request must be at least 1 to be carried out here.
    if (ctx.settings.pending_cores < 1) return;
    const int32_t requested = ctx.settings.pending_cores;
    ctx.settings.pending_cores = 0;
    const char* asked = ctx.settings.pending_cores_asked;
    apply_cores(ctx, requested, asked[0] ? asked : nullptr);
}
