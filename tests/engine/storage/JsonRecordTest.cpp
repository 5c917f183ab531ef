#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

using namespace engine;

namespace {

// Stores its map as two parallel arrays, the way a serializable dictionary does.
struct Pairs {
    std::map<std::string, int> live;
    std::vector<std::string> keys;
    std::vector<int> values;
    int afterReads = 0;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (auto& [k, v] : live) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        ++afterReads;
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) live[keys[i]] = values[i];
    }
};
void to_json(nlohmann::json& j, const Pairs& p) { j = {{"_keys", p.keys}, {"_values", p.values}}; }
void from_json(const nlohmann::json& j, Pairs& p) {
    j.at("_keys").get_to(p.keys);
    j.at("_values").get_to(p.values);
}

struct Plain {
    int a = 0;
};
void to_json(nlohmann::json& j, const Plain& p) { j = {{"a", p.a}}; }
void from_json(const nlohmann::json& j, Plain& p) { j.at("a").get_to(p.a); }

}  // namespace

TEST(JsonRecord, HooksRunAroundTheRoundTrip) {
    Pairs p;
    p.live = {{"gold", 3}, {"parts", 7}};
    std::string text = JsonRecord::ToJson(p);
    EXPECT_EQ(text, R"({"_keys":["gold","parts"],"_values":[3,7]})");

    auto back = JsonRecord::FromJson<Pairs>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->afterReads, 1);
    EXPECT_EQ(back->live, p.live);
}

TEST(JsonRecord, RecordsWithoutHooksWork) {
    Plain p{4};
    EXPECT_EQ(JsonRecord::ToJson(p), R"({"a":4})");
    EXPECT_EQ(JsonRecord::FromJson<Plain>(R"({"a":9})")->a, 9);
}

TEST(JsonRecord, EmptyTextIsNothingQuietlyAndBadTextIsAnError) {
    LogCapture log;
    EXPECT_FALSE(JsonRecord::FromJson<Plain>(""));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(JsonRecord::FromJson<Plain>("{\"a\":", "progress"));
    EXPECT_FALSE(JsonRecord::FromJson<Plain>(R"({"b":1})", "progress"));
    EXPECT_FALSE(JsonRecord::FromJson<Plain>(R"({"a":"text"})", "progress"));
    EXPECT_EQ(log.ErrorCount(), 3);
    EXPECT_TRUE(log.ContainsError("Could not read progress"));
}
