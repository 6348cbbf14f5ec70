// Where the settings file is found: beside the executable, in the user's
// folder, in the system's folder; the first that exists is read whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "config/options.h"

namespace fs = std::filesystem;

namespace {

// The same place, whichever separators each path uses.
bool same(const char* path, const fs::path& expected) {
    return fs::path(path).lexically_normal() == expected.lexically_normal();
}

struct Places {
    fs::path root, exe_dir, user_dir, system_dir;

    Places() {
        // A name of its own, so that test programs run side by side (other
        // builds, other checkouts) never share the folder.
        const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() /
               ("tavrin-places-" + std::to_string(stamp) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        exe_dir = root / "bin";
        user_dir = root / "config";
        system_dir = root / "etc";
        fs::remove_all(root);
        for (const fs::path& d : {exe_dir, user_dir / "tavrinkm", system_dir / "tavrinkm"})
            fs::create_directories(d);
    }
    ~Places() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    static void write(const fs::path& file, const char* text) {
        FILE* f = std::fopen(file.string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    fs::path beside() const { return exe_dir / "tavrin.ini"; }
    fs::path user() const { return user_dir / "tavrinkm" / "tavrin.ini"; }
    fs::path system() const { return system_dir / "tavrinkm" / "tavrin.ini"; }
    std::string exe() const { return (exe_dir / "tavrinkm").string(); }
};

TEST(SettingsPlaces, FirstExistingFileWinsWhole) {
    // Each file names its own hash size; only the user's file sets the pawn
    // hash, so its value shows whether anything was merged.
    struct Case {
        bool beside, user, system;
        int32_t max_hash; // 0: no file found, the defaults apply
        int32_t max_pawn_hash;
    } cases[] = {
        {false, false, false, 0, 1000000}, {true, false, false, 111, 1000000},
        {false, true, false, 222, 2222},   {false, false, true, 333, 1000000},
        {true, true, false, 111, 1000000}, {true, false, true, 111, 1000000},
        {false, true, true, 222, 2222},    {true, true, true, 111, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "beside " << c.beside << " user " << c.user << " system " << c.system);
        Places p;
        const struct {
            bool wanted;
            fs::path file;
            const char* text;
        } files[] = {
            {c.beside, p.beside(), "[settings]\nMaxHash=111\n"},
            {c.user, p.user(), "[settings]\nMaxHash=222\nMaxPawnHash=2222\n"},
            {c.system, p.system(), "[settings]\nMaxHash=333\n"},
        };
        for (const auto& f : files) {
            if (f.wanted) {
                ASSERT_NO_FATAL_FAILURE(Places::write(f.file, f.text));
            }
        }
        char path[512];
        bool found = find_settings_file(p.exe().c_str(), p.user_dir.string().c_str(),
                                        p.system_dir.string().c_str(), path, sizeof path);
        EXPECT_EQ(found, c.max_hash != 0);
        SetupOptions o{};
        read_settings(o, found ? path : nullptr);
        EXPECT_EQ(o.max_hash, c.max_hash != 0 ? c.max_hash : 10000000);
        EXPECT_EQ(o.max_pawn_hash, c.max_pawn_hash);
        const fs::path expected = c.beside   ? p.beside()
                                  : c.user   ? p.user()
                                  : c.system ? p.system()
                                             : fs::path();
        EXPECT_EQ(same(path, expected), true) << path;
    }
}

TEST(SettingsPlaces, MissingPlacesAreSkipped) {
    Places p;
    ASSERT_NO_FATAL_FAILURE(Places::write(p.system(), "[settings]\nMaxHash=333\n"));
    // A folder named like the file is no settings file.
    fs::create_directories(p.beside());
    fs::create_directories(p.user());
    char path[512];
    ASSERT_TRUE(
        find_settings_file(nullptr, nullptr, p.system_dir.string().c_str(), path, sizeof path));
    EXPECT_TRUE(same(path, p.system())) << path;
    ASSERT_TRUE(find_settings_file(p.exe().c_str(), p.user_dir.string().c_str(),
                                   p.system_dir.string().c_str(), path, sizeof path));
    EXPECT_TRUE(same(path, p.system())) << path;
    // A trailing separator on a folder is not doubled.
    const std::string with_slash = p.system_dir.string() + "/";
    ASSERT_TRUE(find_settings_file(nullptr, nullptr, with_slash.c_str(), path, sizeof path));
    EXPECT_TRUE(same(path, p.system())) << path;
    EXPECT_FALSE(find_settings_file(p.exe().c_str(), p.user_dir.string().c_str(), nullptr, path,
                                    sizeof path));
    EXPECT_STREQ(path, "");
    // A path that does not fit the caller's buffer is refused, not cut.
    char tiny[8];
    EXPECT_FALSE(
        find_settings_file(nullptr, nullptr, p.system_dir.string().c_str(), tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

} // namespace
