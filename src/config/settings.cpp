// The settings file tavrin.ini beside the executable, section "settings".
#include <cstring>

#include "config/options.h"
#include "platform/platform.h"
#include "platform/profile.h"

namespace {
constexpr const char* SECTION = "settings";
constexpr const char* SETTINGS_FILE = "tavrin.ini";
} // namespace

void read_settings(SetupOptions& options, const char* path) {
    profile_string(SECTION, "BookFile", "tavrin.opn", options.book_file, sizeof options.book_file,
                   path);
    options.use_book = 0; // only the -b flag switches the book on
    options.max_hash = profile_int(SECTION, "MaxHash", 10000000, path);
    options.max_pawn_hash = profile_int(SECTION, "MaxPawnHash", 1000000, path);
    options.max_book = profile_int(SECTION, "MaxBook", 0x40000, path);
    options.lower_priority = 0;
    options.profile_fen[0] = '\0';
    options.dump_mode = 0;
    options.profile_ms = 0;
}

bool settings_file_path(const char* exe_path, char* out, size_t size) {
    const char* cut = nullptr;
    for (const char* c = exe_path; *c != 0; c++) {
        if (is_path_separator(*c)) cut = c;
    }
    // The directory part, separator included; none for a bare file name.
    size_t dir_length = cut ? static_cast<size_t>(cut - exe_path) + 1 : 0;
    size_t name_length = std::strlen(SETTINGS_FILE);
    if (dir_length + name_length + 1 > size) return false;
    std::memcpy(out, exe_path, dir_length);
    std::memcpy(out + dir_length, SETTINGS_FILE, name_length + 1);
    return true;
}
