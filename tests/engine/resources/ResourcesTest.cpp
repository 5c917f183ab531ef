/*
 * Checks how typed records and plain text are loaded from an asset root, how folders are walked
 * and how the root itself is picked. The fixture gives every test its own temporary directory and
 * installs it as the root; tests write files there and then ask for them by a path relative to it,
 * leaving off ".json" for records. Expected complaints are counted by a LogCapture made just
 * before the calls under test. The last test works without the fixture and puts the root and the
 * environment variable through their order of precedence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Level {
    std::string LevelKey;
    std::string WinScreenLevelKey;
};
void from_json(const nlohmann::json& j, Level& l) {
    // at() throws when the key is absent, so a record lacking either key fails to load; a
    // default-filled Level cannot slip through.
    j.at("LevelKey").get_to(l.LevelKey);
    j.at("WinScreenLevelKey").get_to(l.WinScreenLevelKey);
}

// Fills its lookup from the list after reading, as a price list does.
struct PriceList {
    std::vector<std::pair<int, int>> list;
    std::map<int, int> byId;
    int afterReads = 0;
    void OnAfterDeserialize() {
        // Running the hook twice would leave byId the same, so the counter is what shows that it
        // ran exactly once.
        ++afterReads;
        for (auto& [id, cost] : list) byId[id] = cost;
    }
};
void from_json(const nlohmann::json& j, PriceList& p) {
    // Each inner array of two becomes a pair, so [[1,30],[2,50]] gives two entries. byId is left
    // empty here and depends on the hook.
    j.at("list").get_to(p.list);
}

// A reader that refuses a value with an exception of its own, as record readers do for a value
// that does not fit its field.
struct Strict {
    int count = 0;
};
void from_json(const nlohmann::json& j, Strict& s) {
    // The type is checked before the conversion because get_to would cut 2.5 down to 2 without a
    // word. The exception is not one of the JSON library's, so a loader that handled just those
    // would let it through.
    if (!j.at("count").is_number_integer()) throw std::runtime_error("count must be a whole number");
    j.at("count").get_to(s.count);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "sb-assets-XXXXXX").string();
        // mkdtemp replaces the six X in place, hence the writable buffer, and returns a pointer
        // into it that the path copies.
        _root = ::mkdtemp(tmpl.data());
        Resources::SetRoot(_root);
    }
    void TearDown() override {
        // The root outlives the test, so it is reset before its directory disappears.
        Resources::ResetRoot();
        fs::remove_all(_root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((_root / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and a load may follow at once.
        std::ofstream(_root / rel, std::ios::binary) << text;
    }
    // The key is pasted in unescaped, so it must hold no quote or backslash.
    static std::string LevelJson(const std::string& key) {
        return R"({"LevelKey":")" + key + R"(","WinScreenLevelKey":"next"})";
    }
    fs::path _root;
};

}  // namespace

TEST_F(ResourcesTest, LoadReadsTheRecordAndRunsItsAfterReadHook) {
    Write("StaticData/Game/GameGlobalData.json", R"({"list":[[1,30],[2,50]]})");
    auto p = Resources::Load<PriceList>("StaticData/Game/GameGlobalData");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->afterReads, 1);
    EXPECT_EQ(p->byId, (std::map<int, int>{{1, 30}, {2, 50}}));
}

TEST_F(ResourcesTest, LoadAllWalksTheFolderRecursivelyInPathOrder) {
    Write("StaticData/Levels/b.json", LevelJson("Level 2"));
    Write("StaticData/Levels/a.json", LevelJson("Level 1"));
    Write("StaticData/Levels/sub/0.json", LevelJson("Level 3"));
    // Order goes by byte value: "Z" (0x5A) comes before "a" (0x61). The files are also written in
    // another order than the one expected.
    Write("StaticData/Levels/Z.json", LevelJson("Upper"));
    Write("StaticData/Levels/notes.txt", "not a record");
    // This folder shares its first letters with the one listed; matching on a bare string prefix
    // would take it in.
    Write("StaticData/LevelsOther/c.json", LevelJson("Elsewhere"));

    EXPECT_EQ(Resources::List("StaticData/Levels"),
              (std::vector<std::string>{"StaticData/Levels/Z", "StaticData/Levels/a", "StaticData/Levels/b",
                                        "StaticData/Levels/sub/0"}));
    std::vector<std::string> keys;
    for (auto& l : Resources::LoadAll<Level>("StaticData/Levels")) keys.push_back(l->LevelKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"Upper", "Level 1", "Level 2", "Level 3"}));
    // An empty folder name means the whole root.
    EXPECT_EQ(Resources::List("").size(), 5u);
}

TEST_F(ResourcesTest, AMissingOrEmptyFolderGivesNoRecordsQuietly) {
    fs::create_directories(_root / "StaticData/Enemy");
    // Both folder cases must stay silent, while a single record that is missing is logged as an
    // error.
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<Level>("StaticData/Enemy").empty());
    EXPECT_TRUE(Resources::LoadAll<Level>("StaticData/Nothing").empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

struct BadRecordCase {
    const char* name;
    const char* text;
};

// The parameter interface is added to the existing fixture, so each case still gets a temporary
// root.
class ResourcesBadRecord : public ResourcesTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(ResourcesBadRecord, LogsAnErrorNamingTheFileAndYieldsNothing) {
    Write("StaticData/Levels/bad.json", GetParam().text);
    Write("StaticData/Levels/good.json", LevelJson("Level 1"));
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Level>("StaticData/Levels/bad"));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.ContainsError("StaticData/Levels/bad.json"));

    // One bad file does not stop its neighbours from loading.
    auto all = Resources::LoadAll<Level>("StaticData/Levels");
    // The failed record is left out, not returned as a null entry: "bad" sorts before "good", yet
    // all[0] is the good one.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->LevelKey, "Level 1");
}

// Torn and Empty fail in the parser. The other three are valid JSON that from_json rejects: a key
// is absent, a number stands where text belongs, or at() is asked for a key on an array.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesBadRecord,
    ::testing::Values(BadRecordCase{"Torn", R"({"LevelKey":"Lev)"}, BadRecordCase{"Empty", ""},
                      BadRecordCase{"MissingField", R"({"LevelKey":"Level 1"})"},
                      BadRecordCase{"WrongType", R"({"LevelKey":1,"WinScreenLevelKey":"x"})"},
                      BadRecordCase{"NotAnObject", "[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Require is for data that must be whole: every way a file can fail throws, naming the file.
TEST_F(ResourcesTest, RequireThrowsNamingTheFileAndWhy) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "not found"},
        {"torn", R"({"count":)", "not valid JSON"},
        {"missing field", "{}", "key 'count' not found"},
        {"wrong type", R"({"count":"three"})", "count must be a whole number"},
        {"fraction", R"({"count":2.5})", "count must be a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file, so a case with null text finds nothing wherever it
        // stands in the table.
        fs::remove(_root / "Data/strict.json");
        if (c.text) Write("Data/strict.json", c.text);
        const std::string file = (_root / "Data/strict.json").string();
        try {
            Resources::Require<Strict>("Data/strict");
            ADD_FAILURE() << "no throw";
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos);
            // missing() separates an absent file from one that is there but unusable.
            EXPECT_EQ(e.missing(), c.text == nullptr);
        }
        // The lenient Load logs the same and gives nothing; nothing escapes it.
        LogCapture log;
        EXPECT_FALSE(Resources::Load<Strict>("Data/strict"));
        EXPECT_TRUE(log.ContainsError(file));
    }
    Write("Data/strict.json", R"({"count":3})");
    EXPECT_EQ(Resources::Require<Strict>("Data/strict")->count, 3);
}

TEST_F(ResourcesTest, AMissingRecordIsAnError) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Level>("StaticData/Levels/none"));
    EXPECT_TRUE(log.ContainsError("StaticData/Levels/none.json"));
}

TEST_F(ResourcesTest, TextIsReadAsIs) {
    // Mixed line endings and a byte order mark in the middle must come back unchanged.
    const std::string csv = "Wave: 1;3;0;\r\nWave: 2;5;1;\n\xEF\xBB\xBFtail";
    Write("Waves/table.csv", csv);
    EXPECT_EQ(Resources::LoadText("Waves/table.csv"), csv);
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Waves/missing.csv"));
    EXPECT_TRUE(log.ContainsError("Waves/missing.csv"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // Something worth stealing just outside the root.
    Write("../outside.json", LevelJson("stolen"));
    // Makes "inside" a real folder, so the paths that pass through it climb out of something that
    // exists.
    Write("inside/x.json", LevelJson("inside"));
    for (const char* path :
         {"../outside", "inside/../../outside", "inside/../..", "..", "/etc/passwd", "//etc/passwd"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Resolve(path));
        EXPECT_FALSE(Resources::Load<Level>(path));
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_TRUE(Resources::LoadAll<Level>(path).empty());
        // Four calls are made for each path; the lower bound leaves open which of them log.
        EXPECT_GE(log.ErrorCount(), 3);
    }
    // The file lies beside the root, where TearDown's remove_all does not reach.
    fs::remove(_root.parent_path() / "outside.json");
    {
        LogCapture log;
        // An empty record name is an error, unlike the empty folder name that List accepts.
        EXPECT_FALSE(Resources::Load<Level>(""));
        EXPECT_EQ(log.ErrorCount(), 1);
    }
    // A dot component stays inside and is fine.
    EXPECT_EQ(Resources::Load<Level>("./inside/x")->LevelKey, "inside");
}

TEST(ResourcesRoot, SetRootWinsOverTheEnvironmentWhichWinsOverTheExecutableDir) {
    std::optional<std::string> old;
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv("SB_ASSET_DIR")) old = v;

    ::setenv("SB_ASSET_DIR", "/from/env", 1);
    Resources::ResetRoot();
    EXPECT_EQ(Resources::Root(), fs::path("/from/env"));
    Resources::SetRoot("/chosen");
    EXPECT_EQ(Resources::Root(), fs::path("/chosen"));
    // The reset comes before the variable is removed, yet the next Root() must not see it, so the
    // environment has to be consulted no earlier than that call.
    Resources::ResetRoot();
    ::unsetenv("SB_ASSET_DIR");
    EXPECT_EQ(Resources::Root(), fs::read_symlink("/proc/self/exe").parent_path() / "assets");

    if (old) ::setenv("SB_ASSET_DIR", old->c_str(), 1);
}
