/*
 * Exercises a store of string values kept in one JSON file: what it reads back, how it writes, and
 * what it does with a file it cannot use. Tests work in temporary directories, and often open a
 * second store on the same one to see what really reached the disk. Reading, moving bad files
 * aside and clearing leftovers happen in the constructor, so files are planted and log captures
 * opened before it runs. The last tests cover the static facade and the choice of data directory,
 * which rest on process-wide state and therefore put it back afterwards.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted to compare with a literal list.
// Subdirectories are listed by name but not entered.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(PreferenceStore, AbsentKeysReadEmpty) {
    TempDir dir;
    PreferenceStore store(dir.path());
    // A missing key and a key holding an empty string read the same here; HasKey is what tells
    // them apart.
    EXPECT_EQ(store.GetString("Progress"), "");
    EXPECT_FALSE(store.HasKey("Progress"));
    EXPECT_FALSE(fs::exists(store.file()));  // reading alone writes nothing
}

TEST(PreferenceStore, EverySetIsWrittenThroughWithoutSave) {
    TempDir dir;
    {
        PreferenceStore store(dir.path());
        ASSERT_TRUE(store.SetString("Progress", R"({"gold":5,"name":"a \"quoted\" text"})"));
        ASSERT_TRUE(store.SetString("Other", ""));
        // No Save and the store is dropped as if the process died here.
    }
    // Opened after the first store is gone, so these values can only have come from the file.
    PreferenceStore again(dir.path());
    EXPECT_EQ(again.GetString("Progress"), R"({"gold":5,"name":"a \"quoted\" text"})");
    EXPECT_TRUE(again.HasKey("Other"));
    EXPECT_EQ(again.GetString("Other"), "");

    // The file is one object of string members, and no temporary file is left behind.
    auto j = nlohmann::json::parse(TempDir::Read(again.file()));
    // The value of Progress is JSON text held as a string: it is escaped once more in the file and
    // must come back as text, not as a nested object.
    EXPECT_EQ(j, (nlohmann::json{{"Other", ""}, {"Progress", R"({"gold":5,"name":"a \"quoted\" text"})"}}));
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"prefs.json"}));
}

TEST(PreferenceStore, DeleteKeyIsWrittenThrough) {
    TempDir dir;
    PreferenceStore store(dir.path());
    store.SetString("a", "1");
    store.SetString("b", "2");
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    // The store that did the deleting could answer from memory, so a fresh one is asked.
    PreferenceStore again(dir.path());
    EXPECT_FALSE(again.HasKey("a"));
    EXPECT_EQ(again.GetString("b"), "2");
    EXPECT_TRUE(again.DeleteAll());
    EXPECT_FALSE(PreferenceStore(dir.path()).HasKey("b"));
}

TEST(PreferenceStore, ANewFileReplacesTheOldRatherThanOverwritingIt) {
    // A reader holding the old file (here a hard link) must still see a whole old file: the new
    // contents go to a new inode that is renamed into place.
    TempDir dir;
    PreferenceStore store(dir.path());
    store.SetString("Progress", "old");
    // A hard link names the inode, not the path. Writing into the existing file would change
    // `held` too, whereas a rename only points the name prefs.json at another inode.
    fs::create_hard_link(store.file(), dir.path() / "held");
    store.SetString("Progress", "new");
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(dir.path() / "held"))["Progress"], "old");
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(store.file()))["Progress"], "new");
}

TEST(PreferenceStore, CreatesAMissingDataDirectory) {
    TempDir dir;
    // Neither level exists yet, so creating just the last one would not be enough.
    PreferenceStore store(dir.path() / "a" / "b");
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(PreferenceStore(dir.path() / "a" / "b").GetString("k"), "v");
}

struct FailedWriteCase {
    const char* name;
    // Breaks the data directory, before or after the store opens it; gives the store's dir.
    fs::path (*before)(const fs::path& tmp);
    // Runs between the constructor and the first write; null where `before` has already done the
    // damage.
    void (*after)(const fs::path& dataDir);
};

class PreferenceStoreFailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(PreferenceStoreFailedWrite, LogsAnErrorAndNeverReportsSuccess) {
    TempDir dir;
    fs::path dataDir = GetParam().before(dir.path());
    PreferenceStore store(dataDir);
    if (GetParam().after) GetParam().after(dataDir);
    LogCapture log;
    EXPECT_FALSE(store.SetString("Progress", "x"));
    // Must fail as well: the value still has not reached the disk, and true would tell the caller
    // that it had.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.ContainsError("Cannot save preferences"));
    // The value is still there for the rest of the run.
    EXPECT_EQ(store.GetString("Progress"), "x");
    // No temporary file is left beside the target.
    if (fs::is_directory(dataDir)) {
        // Reached only where the data directory really is a directory; iterating over a plain file
        // would throw.
        for (auto& e : fs::directory_iterator(dataDir)) {
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
    }
}

// The case names become part of the test names, so they must be unique within the suite and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreFailedWrite,
    ::testing::Values(FailedWriteCase{"DataDirIsAFile",
                                      [](const fs::path& tmp) {
                                          TempDir::Write(tmp / "file", "x");
                                          return tmp / "file";
                                      },
                                      nullptr},
                      FailedWriteCase{"DataDirUnderAFile",
                                      [](const fs::path& tmp) {
                                          TempDir::Write(tmp / "file", "x");
                                          // No directory can be created here, because a parent in
                                          // the path is a regular file.
                                          return tmp / "file" / "survivor-bus";
                                      },
                                      nullptr},
                      // The rename cannot replace a directory that took the file's place.
                      FailedWriteCase{"TargetBecameADirectory", [](const fs::path& tmp) { return tmp; },
                                      [](const fs::path& dataDir) {
                                          // Has to come after construction: the constructor would
                                          // move a directory found in this place aside, and the
                                          // write would then succeed. `inner` keeps the directory
                                          // from being empty, so a plain remove could not clear it
                                          // either.
                                          fs::create_directories(dataDir / "prefs.json" / "inner");
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

struct CorruptCase {
    const char* name;
    const char* text;
};

class PreferenceStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

namespace {
// Half the size the store reads, nested all the way down.
const char* DeeplyNested() {
    // Static, because the case table keeps only the pointer. The two halves make 2 MiB, which must
    // stay below the store's size bound, or the file would be refused for its size before its
    // nesting mattered.
    static const std::string text = std::string(1u << 20, '[') + std::string(1u << 20, ']');
    return text.c_str();
}
}  // namespace

TEST_P(PreferenceStoreCorrupt, IsMovedAsideLoggedAndAFreshStoreBegins) {
    TempDir dir;
    const std::string bad = GetParam().text;
    TempDir::Write(dir.path() / "prefs.json", bad);

    LogCapture log;
    PreferenceStore store(dir.path());
    // One bad file costs one message, not one for the reading and another for the move.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("prefs.json"));
    // Nothing is salvaged: the torn and repeated-key texts do contain a Progress value, yet none
    // of them is taken.
    EXPECT_FALSE(store.HasKey("Progress"));
    EXPECT_EQ(store.GetString("a"), "");

    // The bad file is kept byte for byte, and the fresh store writes a good file beside it.
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad"), bad);
    // Moving the file aside does not create a replacement; that waits for the first write.
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));
    ASSERT_TRUE(store.SetString("Progress", "{}"));
    log.Clear();
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("Progress"), "{}");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad"), bad);
}

// An empty file counts as corrupt, unlike a missing one, which is an ordinary first start. The
// array, the repeated key and the deep nesting are all well-formed by JSON's grammar, so a parser
// that checks only the grammar would let them through.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreCorrupt,
    ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"TornMidString", R"({"Progress":"{\"gold\":)"},
                      CorruptCase{"TornAfterMember", R"({"Progress":"x",)"},
                      CorruptCase{"Garbage", "\x01\x02not json at all"},
                      CorruptCase{"NotAnObject", R"(["Progress","x"])"},
                      CorruptCase{"RepeatedKey", R"({"Progress":"new","Progress":"old"})"},
                      CorruptCase{"NestedDeeperThanAnyRecord", DeeplyNested()}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForeignEntryCase {
    const char* name;
    const char* text;
    // Keys whose values are not strings; each must bring exactly one warning.
    std::vector<std::string> dropped;
    // Compared with the whole rewritten file, so an entry left out here fails the test.
    std::map<std::string, std::string> kept;
};

class PreferenceStoreForeignEntry : public ::testing::TestWithParam<ForeignEntryCase> {};

// An entry written by something else (or a later version) costs only itself, never the progress.
TEST_P(PreferenceStoreForeignEntry, IsDroppedWithAWarningAndTheStringEntriesAreKept) {
    const auto& c = GetParam();
    TempDir dir;
    TempDir::Write(dir.path() / "prefs.json", c.text);

    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(log.ErrorCount(), 0);
    int warnings = 0;
    // The comparison adds 0 or 1, which counts the warnings among all entries.
    for (const auto& e : log.Entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, static_cast<int>(c.dropped.size()));
    for (const auto& key : c.dropped) {
        // Searched for with its quotes, so that a short key such as n or l matches where the
        // message names it and not inside some other word.
        EXPECT_EQ(log.Count("\"" + key + "\""), 1) << key;
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    for (const auto& [key, value] : c.kept) EXPECT_EQ(store.GetString(key), value) << key;

    // The whole file is kept byte for byte; the store's own file now holds only what it kept, so
    // the next start reads it without a word.
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad"), c.text);
    // The constructor has already rewritten the file, as nothing was set yet. In the NothingLeft
    // case the empty map becomes {}, so the file must be there with an empty object rather than be
    // missing.
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(store.file())), nlohmann::json(c.kept));
    log.Clear();
    PreferenceStore again(dir.path());
    // If the rewrite were skipped, each start would warn again and leave one more copy.
    EXPECT_TRUE(log.Entries().empty());
    for (const auto& [key, value] : c.kept) EXPECT_EQ(again.GetString(key), value) << key;
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"prefs.json", "prefs.json.bad"}));
}

// SeveralKindsBesideStrings covers null, object, array and boolean: four warnings and two strings
// kept. An object under Progress is dropped like any other foreign value, not turned into text.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreForeignEntry,
    ::testing::Values(
        ForeignEntryCase{"NumberBesideProgress", R"({"Volume":5,"Progress":"{\"a\":1}"})", {"Volume"},
                         {{"Progress", R"({"a":1})"}}},
        ForeignEntryCase{"SeveralKindsBesideStrings",
                         R"({"a":"1","n":null,"o":{"x":"y"},"l":["z"],"b":true,"Progress":"p"})",
                         {"n", "o", "l", "b"}, {{"a", "1"}, {"Progress", "p"}}},
        ForeignEntryCase{"TheProgressItselfNotAString", R"({"Progress":{"gold":5},"Other":""})", {"Progress"},
                         {{"Other", ""}}},
        ForeignEntryCase{"NothingLeft", R"({"Progress":null})", {"Progress"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy made for a dropped entry is named like a file moved aside whole: prefs.json.bad, then
// .bad.1, .bad.2 and so on.
TEST(PreferenceStore, AForeignEntryCopyTakesTheNextFreeNameBesideEarlierBadFiles) {
    TempDir dir;
    TempDir::Write(dir.path() / "prefs.json.bad", "earlier");
    const std::string text = R"({"Volume":5,"Progress":"p"})";
    TempDir::Write(dir.path() / "prefs.json", text);
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetString("Progress"), "p");
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad"), "earlier");
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad.1"), text);
}

TEST(PreferenceStore, BadFilesAreKeptAsNumberedCopiesAndNoneIsOverwritten) {
    TempDir dir;
    const char* texts[] = {"first", "second", "third"};
    for (const char* text : texts) {
        // Written anew in each round, since the store of the round before moved the file away.
        TempDir::Write(dir.path() / "prefs.json", text);
        LogCapture log;
        PreferenceStore s(dir.path());
        EXPECT_EQ(log.ErrorCount(), 1);
    }
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad"), "first");
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad.1"), "second");
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad.2"), "third");
    EXPECT_EQ(FilesIn(dir.path()),
              (std::vector<std::string>{"prefs.json.bad", "prefs.json.bad.1", "prefs.json.bad.2"}));

    // A gap left by someone tidying up is filled, and what is above it stays.
    fs::remove(dir.path() / "prefs.json.bad.1");
    TempDir::Write(dir.path() / "prefs.json", "fourth");
    { PreferenceStore s(dir.path()); }
    // Names are tried from the lowest up, so .bad.1 is taken although .bad.2 exists. The numbers
    // therefore do not tell in which order the files went bad.
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad.1"), "fourth");
    EXPECT_EQ(TempDir::Read(dir.path() / "prefs.json.bad.2"), "third");
}

TEST(PreferenceStore, AFileLargerThanTheBoundIsMovedAsideUnparsed) {
    TempDir dir;
    const std::string head = R"({"Progress":")";
    const std::string tail = R"("})";
    // The head takes 13 bytes and the tail 2, so the value is bound - 15 characters long for a
    // file exactly at the bound and bound - 14 for one byte more.
    const std::size_t bound = PreferenceStore::kMaxFileBytes;
    // Exactly at the bound: read as usual.
    std::string atBound = head + std::string(bound - head.size() - tail.size(), 'x') + tail;
    TempDir::Write(dir.path() / "prefs.json", atBound);
    {
        LogCapture log;
        PreferenceStore store(dir.path());
        EXPECT_EQ(log.ErrorCount(), 0);
        EXPECT_EQ(store.GetString("Progress").size(), bound - head.size() - tail.size());
    }
    // One byte more: kept aside whole, and a fresh store begins.
    std::string over = head + std::string(bound + 1 - head.size() - tail.size(), 'x') + tail;
    TempDir::Write(dir.path() / "prefs.json", over);
    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(log.ErrorCount(), 1);
    // The longer text is valid JSON too, so its size is the only ground for refusing it.
    EXPECT_TRUE(log.ContainsError("larger than " + std::to_string(bound) + " bytes"));
    EXPECT_FALSE(store.HasKey("Progress"));
    EXPECT_EQ(fs::file_size(dir.path() / "prefs.json.bad"), over.size());
}

struct SpecialFileCase {
    const char* name;
    // Puts something that is not a regular file at `file`.
    void (*make)(const fs::path& file);
    // Text the error must contain, so that the log says what kind of thing sat in the file's
    // place.
    const char* mention;
};

class PreferenceStoreSpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

// The store must not open what sits in the file's place: a pipe would block it for good, a device
// could be endless. The open runs on a thread; should it block, the test writes to the pipe to let
// it go, and fails.
TEST_P(PreferenceStoreSpecialFile, IsMovedAsideUnreadAndAFreshStoreBegins) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    GetParam().make(file);
    LogCapture log;
    // Shared by both threads, hence atomic. It is set after the store is assigned, so seeing true
    // means that the constructor has returned.
    std::atomic<bool> done{false};
    std::unique_ptr<PreferenceStore> store;
    std::thread opener([&] {
        store = std::make_unique<PreferenceStore>(dir.path());
        done = true;
    });
    // Waits at most 500 * 10 ms, five seconds, and stops as soon as the store is open.
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool blocked = !done;
    if (blocked) {
        // Opening the write end releases a reader stuck in its own open of the pipe. O_NONBLOCK
        // keeps this call from hanging in turn: with no reader there it fails at once and gives a
        // negative descriptor.
        const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // Joined before any assertion can leave the test, because destroying a thread that is still
    // joinable ends the program.
    opener.join();
    ASSERT_FALSE(blocked) << "the store waited on " << GetParam().name;

    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError(GetParam().mention));
    // Looks at the entry itself. A plain exists would follow a symbolic link and report on its
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
    const auto kept = fs::symlink_status(dir.path() / "prefs.json.bad").type();
    EXPECT_NE(kept, fs::file_type::not_found);
    EXPECT_NE(kept, fs::file_type::regular);  // the very thing, moved, not a copy of what it gave
    ASSERT_TRUE(store->SetString("Progress", "{}"));
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("Progress"), "{}");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreSpecialFile,
    ::testing::Values(
        SpecialFileCase{"Pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                        "is a pipe"},
        SpecialFileCase{"SymlinkToAPipe",
                        [](const fs::path& f) {
                            // The pipe lies beside the link under another name. The expected
                            // message names both, so the store has to look through the link to
                            // learn the kind without opening what it finds.
                            ASSERT_EQ(::mkfifo((f.string() + ".fifo").c_str(), 0600), 0);
                            fs::create_symlink(f.string() + ".fifo", f);
                        },
                        "symbolic link to a pipe"},
        SpecialFileCase{"SymlinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
                        "symbolic link to a device"},
        SpecialFileCase{"Directory", [](const fs::path& f) { fs::create_directory(f); }, "is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStore, ASymlinkToAGoodFileIsReadAndADanglingOneIsNoFile) {
    TempDir dir;
    TempDir::Write(dir.path() / "elsewhere.json", R"({"Progress":"kept"})");
    fs::create_symlink(dir.path() / "elsewhere.json", dir.path() / "prefs.json");
    LogCapture log;
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("Progress"), "kept");

    // Removes the link only; the file it leads to stays.
    fs::remove(dir.path() / "prefs.json");
    fs::create_symlink(dir.path() / "nowhere.json", dir.path() / "prefs.json");
    PreferenceStore store(dir.path());
    EXPECT_FALSE(store.HasKey("Progress"));
    // Covers both stores above: following a good link and finding a dangling one are equally free
    // of errors.
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(store.SetString("Progress", "new"));
    EXPECT_EQ(PreferenceStore(dir.path()).GetString("Progress"), "new");
}

TEST(PreferenceStore, TemporaryFilesOfAnInterruptedSaveAreRemovedAtStart) {
    TempDir dir;
    TempDir::Write(dir.path() / "prefs.json", R"({"Progress":"saved"})");
    // Leftovers go by their name, whatever they hold: this one is torn and the next is empty. The
    // value read below must still be the one from prefs.json.
    TempDir::Write(dir.path() / "prefs.json.tmp.a1B2c3", R"({"Progress":"half)");
    TempDir::Write(dir.path() / "prefs.json.tmp.Zz9Yy8", "");
    // A link with a matching name is removed as a link; what it points to must survive, as the
    // last check confirms.
    fs::create_symlink("/dev/null", dir.path() / "prefs.json.tmp.link00");
    // Not ours: kept.
    TempDir::Write(dir.path() / "notes.tmp.a1B2c3", "x");
    TempDir::Write(dir.path() / "prefs.json.bad", "earlier");
    // The name matches, but a directory is not something a save leaves behind, so it stays.
    fs::create_directory(dir.path() / "prefs.json.tmp.dir000");

    LogCapture log;
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.GetString("Progress"), "saved");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"notes.tmp.a1B2c3", "prefs.json",
                                                             "prefs.json.bad", "prefs.json.tmp.dir000"}));
    EXPECT_TRUE(fs::exists("/dev/null"));
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The facade's state outlives a single test. The directory is set first, so that what is read
    // after Reload comes from this test's own directory.
    void SetUp() override {
        DataDirectory::Set(_dir.path());
        PlayerPrefs::Reload();
    }
    // Runs while _dir still exists, because the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override {
        PlayerPrefs::Reload();
        DataDirectory::Reset();
    }
    TempDir _dir;
};

TEST_F(PlayerPrefsTest, FacadeUsesTheDataDirectory) {
    EXPECT_EQ(PlayerPrefs::GetString("Progress"), "");
    EXPECT_TRUE(PlayerPrefs::SetString("Progress", "saved"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(_dir.path() / "prefs.json"));
    // Makes the checks that follow depend on the file instead of on values held in memory.
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("Progress"));
    EXPECT_EQ(PlayerPrefs::GetString("Progress"), "saved");
    EXPECT_TRUE(PlayerPrefs::DeleteKey("Progress"));
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress"));
}

// Sets an environment variable, or removes it when the value is null, and restores the earlier
// state on destruction. Objects for the same variable must be nested, so that they are undone in
// reverse order. The environment belongs to the whole process, so no other thread may be using it
// meanwhile.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string before the change, because the pointer from getenv may no longer be
        // valid once the variable is set again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* _name;
    // Empty means the variable was not set, which is different from set to an empty string; the
    // destructor unsets it in that case.
    std::optional<std::string> _old;
};

// From strongest to weakest: Set, XDG_DATA_HOME, then .local/share under HOME. Paths from the
// environment get the program's own directory appended, while one given to Set is used as it
// stands, so /chosen stays /chosen.
TEST(DataDirectory, SetOverridesXdgWhichOverridesHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/xdg/data/survivor-bus"));
        DataDirectory::Set("/chosen");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/chosen"));
        // The override is static; left in place, /chosen would win in the two blocks below as
        // well.
        DataDirectory::Reset();
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::Path(), fs::path("/home/player/.local/share/survivor-bus"));
    }
    {
        // The XDG base directory specification has relative paths ignored, so this must give the
        // same result as an unset variable.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(DataDirectory::Path(), fs::path("/home/player/.local/share/survivor-bus"));
    }
}
