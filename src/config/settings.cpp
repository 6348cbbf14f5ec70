// The settings file tavrin.ini, section "settings": where it is looked for
// and what is read from it.
#include <cstdio>
#include <cstring>

#include "config/options.h"
#include "platform/platform.h"
#include "platform/profile.h"

namespace {
// Decides which settings file applies and turns it into start values. The search tries three
// places in order, building each candidate path in a local buffer and copying it out once a file
// is known to exist there. Reading then asks the profile functions for one key at a time, each
// with its own default, and afterwards asks again for four of the keys to record whether the value
// came from the file.
constexpr const char* SECTION = "settings";
constexpr const char* SETTINGS_FILE = "tavrin.ini";
// Below a user's or the system's settings folder the file sits in its own folder.
constexpr const char* SETTINGS_SUBPATH = "tavrinkm/tavrin.ini";
constexpr size_t PATH_SIZE = 512;

bool place_in_folder(const char* dir, char* out, size_t size) {
    // Rejecting an empty folder also keeps the index length - 1 below from wrapping around.
    if (!dir || dir[0] == '\0') return false;
    size_t length = std::strlen(dir);
    const char* separator = is_path_separator(dir[length - 1]) ? "" : "/";
    int n = std::snprintf(out, size, "%s%s%s", dir, separator, SETTINGS_SUBPATH);
    // snprintf returns the length it wanted, without the terminator, so n equal to size already
    // means a cut path: 512 bytes hold at most 511 characters.
    return n >= 0 && static_cast<size_t>(n) < size;
}

// Whether the file gives the key a value of its own.
SettingFrom key_source(const char* key, const char* path) {
    // A marker as the default tells an absent key from one set to its usual value:
    // MaxHash=10000000 in the file still counts as SETTINGS_FILE.
    constexpr const char* ABSENT = "\x01";
    char text[4];
    profile_string(SECTION, key, ABSENT, text, sizeof text, path);
    return std::strcmp(text, ABSENT) == 0 ? SettingFrom::DEFAULT : SettingFrom::SETTINGS_FILE;
}
} // namespace

void read_settings(SetupOptions& options, const char* path) {
    profile_string(SECTION, "BookFile", "tavrin.opn", options.book_file, sizeof options.book_file,
                   path);
    options.use_book = 0; // only the -b flag switches the book on
    options.max_hash = profile_int(SECTION, "MaxHash", 10000000, path);
    options.max_pawn_hash = profile_int(SECTION, "MaxPawnHash", 1000000, path);
    options.max_book = profile_int(SECTION, "MaxBook", 0x40000, path);
    options.cores = profile_int(SECTION, "Cores", 1, path);
    options.lower_priority = 0;
    options.resign = 1;
    options.profile_fen[0] = '\0';
    options.dump_mode = 0;
    options.profile_ms = 0;
    if (!path || std::strlen(path) >= sizeof options.settings_file) path = nullptr;
    // Passing a null pointer to %s is undefined, so a null path becomes the empty string.
    std::snprintf(options.settings_file, sizeof options.settings_file, "%s", path ? path : "");
    options.book_file_from = key_source("BookFile", path);
    options.max_hash_from = key_source("MaxHash", path);
    options.max_pawn_hash_from = key_source("MaxPawnHash", path);
    options.max_book_from = key_source("MaxBook", path);
}

bool settings_file_path(const char* exe_path, char* out, size_t size) {
    const char* cut = nullptr;
    for (const char* c = exe_path; *c != 0; c++) {
        if (is_path_separator(*c)) cut = c;
    }
    // The directory part, separator included; none for a bare file name.
    size_t dir_length = cut ? static_cast<size_t>(cut - exe_path) + 1 : 0;
    size_t name_length = std::strlen(SETTINGS_FILE);
    // Checked before anything is copied, so out is untouched on failure. For /opt/x/tavrin the
    // directory part is 7 characters and the name 10, which with the terminator needs 18 bytes.
    if (dir_length + name_length + 1 > size) return false;
    std::memcpy(out, exe_path, dir_length);
    std::memcpy(out + dir_length, SETTINGS_FILE, name_length + 1);
    return true;
}

bool find_settings_file(const char* exe_path, const char* user_dir, const char* system_dir,
                        char* out, size_t size) {
    if (size == 0) return false;
    char place[PATH_SIZE];
    // Each attempt overwrites place, and the || chain stops at the first hit, so place then holds
    // the path that exists. A path too long for place counts as a miss and the next folder is
    // tried.
    bool found =
        (exe_path && settings_file_path(exe_path, place, sizeof place) && file_exists(place)) ||
        (place_in_folder(user_dir, place, sizeof place) && file_exists(place)) ||
        (place_in_folder(system_dir, place, sizeof place) && file_exists(place));
    // found must be tested first, because place may never have been written when nothing was
    // found. A hit too long for out ends in failure; later folders are not tried.
    if (!found || std::strlen(place) >= size) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, place, std::strlen(place) + 1);
    return true;
}

bool locate_settings_file(char* out, size_t size) {
    char exe[PATH_SIZE];
    char user[PATH_SIZE];
    bool have_exe = executable_path(exe, sizeof exe);
    bool have_user = user_config_dir(user, sizeof user);
    // A failed lookup is passed as null, so its unfilled buffer is never read.
    return find_settings_file(have_exe ? exe : nullptr, have_user ? user : nullptr,
                              system_config_dir(), out, size);
}
