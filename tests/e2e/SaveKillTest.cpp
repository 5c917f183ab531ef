// The save on disk through a process that dies at any moment, and through a data directory that
// cannot take the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/architecture/FinderService.h"
#include "game/architecture/PersistentProgressService.h"
#include "game/architecture/SaveLoadService.h"
#include "game/data/DataExtensions.h"
#include "game/data/PlayerProgress.h"
#include "tests/support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using CodeBase::Data::DataExtensions;
using CodeBase::Data::PlayerProgress;
using CodeBase::Infrastructure::FinderService;
using CodeBase::Infrastructure::PersistentProgressService;
using CodeBase::Infrastructure::SaveLoadService;

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "sb-save-kill-XXXXXX").string();
        _path = ::mkdtemp(tmpl.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A record of some size, so that a write takes long enough for kills to land inside it; the gold
// amount is the save's counter.
std::unique_ptr<PlayerProgress> Record(int counter, int lootPieces) {
    auto p = std::make_unique<PlayerProgress>();
    p->WorldData.PositionOnLevel.Level = "Level 1";
    for (int i = 0; i < lootPieces; ++i)
        p->WorldData.lootData1.LootPiecesOnScene.Dictionary["loot-piece-" + std::to_string(i)] =
            CodeBase::Data::LootPieceData({0.5f * i, 0.25f, -1.5f * i}, CodeBase::Data::Loot{i});
    p->LootData.GoldAmount = counter;
    return p;
}

// The counter of the save the directory holds, read as the next run would, or -1 for no save.
// Fails the test when the file or its progress text does not read.
int StoredCounter(const fs::path& dir) {
    engine::LogCapture log;
    engine::PreferenceStore store(dir);
    EXPECT_EQ(log.ErrorCount(), 0) << "the preference file is torn";
    const std::string text = store.GetString(SaveLoadService::ProgressKey);
    if (text.empty()) return -1;
    auto record = DataExtensions::ToDeserialized<PlayerProgress>(text);
    EXPECT_TRUE(record) << "the progress text is torn: " << text.substr(0, 80);
    return record ? record->LootData.GoldAmount : -2;
}

// What the saving child tells the parent: a save begun, or one the store reported written.
struct Report {
    char kind;  // 'B' or 'D'
    int counter;
};

// The child: the game's save service over the real preference store, saving with a growing counter
// from the one stored, until it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& dir, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that failed
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Set(dir);
    engine::PlayerPrefs::Reload();
    PersistentProgressService progress;
    FinderService finder;
    SaveLoadService saves(&progress, &finder);
    auto loaded = saves.LoadProgress();
    int counter = loaded ? loaded->LootData.GoldAmount : 0;
    progress.SetProgress(Record(counter, 64));
    for (int i = 0; i < 1'000'000; ++i) {
        progress.Progress()->LootData.GoldAmount = ++counter;
        Report begun{'B', counter};
        if (::write(reportFd, &begun, sizeof begun) != sizeof begun) ::_exit(3);
        if (!saves.SaveProgress()) ::_exit(2);
        Report done{'D', counter};
        if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(3);
    }
    ::_exit(0);
}

TEST(SaveKill, AKilledSaveLeavesTheLastCompleteSaveOrTheOneBeforeNeverATornOrLostOne) {
    constexpr int kKills = 60;
    constexpr unsigned kSeed = 20240611;
    ScratchDir dir;
    // Each reopening after a kill inside a save warns of the temporary file it removes.
    engine::Log::SetConsoleEnabled(false);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayMicros(0, 50'000);
    int stored = -1;  // nothing saved yet
    int killsInsideASave = 0;
    int saves = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(kSeed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(dir.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with status " << status;

        int begun = -1, done = -1;
        Report r{};
        while (::read(fds[0], &r, sizeof r) == sizeof r) {
            (r.kind == 'B' ? begun : done) = r.counter;
            if (r.kind == 'D') ++saves;
        }
        ::close(fds[0]);

        // The last save the child saw written, or, when it was killed inside the next one, possibly
        // that one: the rename may have happened before the kill.
        const int now = StoredCounter(dir.path());
        const int lastComplete = done >= 0 ? done : stored;
        if (begun > done) {
            ++killsInsideASave;
            EXPECT_TRUE(now == lastComplete || now == begun)
                << "stored " << now << ", last complete " << lastComplete << ", killed inside " << begun;
        } else {
            EXPECT_EQ(now, lastComplete);
        }
        EXPECT_GE(now, stored) << "a save was lost";
        stored = now;
        // Opening the store cleared whatever temporary file the kill left behind.
        if (stored >= 0) {
            EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{engine::PreferenceStore::kFileName});
        }
        if (HasFailure()) break;
    }
    engine::Log::SetConsoleEnabled(true);
    std::printf("%d kills, %d of them inside a save; %d saves written\n", kKills, killsInsideASave, saves);
    EXPECT_GT(stored, 0) << "no save ever completed";
    // The kills must reach the window they are about.
    EXPECT_GE(killsInsideASave, kKills / 4);
}

using testsupport::FileSizeLimit;

struct UnwritableCase {
    const char* name;
    const char* reason;     // as the error names it
    bool needsPermissions;  // root passes by permissions
};

class SaveIntoAnUnwritableDirectory : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(SaveIntoAnUnwritableDirectory, IsAClearErrorAndLeavesTheOldSaveUntouched) {
    const auto& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only directory; the full-disk case covers the failure";
    ScratchDir dir;
    engine::DataDirectory::Set(dir.path());
    engine::PlayerPrefs::Reload();
    PersistentProgressService progress;
    FinderService finder;
    SaveLoadService saves(&progress, &finder);
    progress.SetProgress(Record(1, 1));
    ASSERT_TRUE(saves.SaveProgress());
    const fs::path file = dir.path() / engine::PreferenceStore::kFileName;
    const std::string old = ReadFile(file);

    // The next save is larger than the room left.
    progress.SetProgress(Record(2, 10));
    engine::LogCapture log;
    bool saved = true;
    if (c.needsPermissions) {
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        saved = saves.SaveProgress();
        fs::permissions(dir.path(), fs::perms::owner_all);
    } else {
        FileSizeLimit limit(old.size() + 64);
        ASSERT_TRUE(limit.ok());
        saved = saves.SaveProgress();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.ContainsError("Cannot save preferences to " + file.string() + ": " + c.reason))
        << (log.Entries().empty() ? std::string() : log.Entries().front().text);
    EXPECT_TRUE(log.ContainsError("SaveProgress: the progress could not be written to the preference store"));

    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{engine::PreferenceStore::kFileName});
    EXPECT_EQ(StoredCounter(dir.path()), 1);
    engine::PlayerPrefs::Reload();
    engine::DataDirectory::Reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveIntoAnUnwritableDirectory,
                         ::testing::Values(UnwritableCase{"Full", "File too large", false},
                                           UnwritableCase{"ReadOnly", "Permission denied", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
