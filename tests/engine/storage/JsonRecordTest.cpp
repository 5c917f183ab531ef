#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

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
void to_json(nlohmann::json& j, const Pairs& p) {
    j = {{"_keys", p.keys}, {"_values", p.values}};
}
void from_json(const nlohmann::json& j, Pairs& p) {
    j.at("_keys").get_to(p.keys);
    j.at("_values").get_to(p.values);
}

struct Plain {
    int a = 0;
};
void to_json(nlohmann::json& j, const Plain& p) {
    j = {{"a", p.a}};
}
void from_json(const nlohmann::json& j, Plain& p) {
    j.at("a").get_to(p.a);
}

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

TEST(JsonRecord, ParseRefusesAKeyRepeatedInsideOneObjectAndNamesIt) {
    struct Case {
        const char* text;
        const char* named;  // "" when the text is good
    };
    const Case cases[] = {
        {R"({"a":1,"a":2})", "a"},
        {R"({"b":{"c":1,"d":0,"c":2}})", "b.c"},
        {R"({"l":[{"x":1},{"x":1,"x":2}]})", "l[1].x"},
        {R"([[1],7,{"k":1,"k":{}}])", "[2].k"},
        {R"({"":1,"":2})", ""},
        {R"({"o":{"a":1},"o":{"a":1}})", "o"},
        // The same key in sibling or nested objects is fine.
        {R"({"l":[{"x":1},{"x":2}],"x":{"x":3}})", nullptr},
        {R"({"a":{"a":{"a":1}}})", nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        auto j = JsonRecord::Parse(c.text, error);
        if (!c.named) {
            EXPECT_TRUE(j) << c.text << ": " << error;
            continue;
        }
        EXPECT_FALSE(j) << c.text;
        EXPECT_NE(error.find(std::string("\"") + c.named + "\" is repeated"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(JsonRecord::Parse("{\"a\":", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(JsonRecord::Parse("[1e999]", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(JsonRecord, FromJsonTakesNoRepeatedKey) {
    LogCapture log;
    EXPECT_FALSE(JsonRecord::FromJson<Plain>(R"({"a":1,"a":2})", "progress"));
    EXPECT_TRUE(log.ContainsError("Could not read progress: the member \"a\" is repeated"));
}

namespace {
struct Position {
    float x = 0.0f;
    std::vector<float> path;
};
void to_json(nlohmann::json& j, const Position& p) {
    j = {{"x", p.x}, {"path", p.path}};
}
void from_json(const nlohmann::json& j, Position& p) {
    j.at("x").get_to(p.x);
    j.at("path").get_to(p.path);
}
}  // namespace

TEST(JsonRecord, ANonFiniteNumberIsWrittenAsZeroWithAnError) {
    // The library would write null, which no record can read back.
    Position p{std::numeric_limits<float>::quiet_NaN(), {1.0f, std::numeric_limits<float>::infinity()}};
    LogCapture log;
    const std::string text = JsonRecord::ToJson(p, "the pose");
    EXPECT_EQ(text, R"({"path":[1.0,0.0],"x":0.0})");
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_TRUE(log.ContainsError("Writing the pose: x is not a finite number"));
    EXPECT_TRUE(log.ContainsError("Writing the pose: path[1] is not a finite number"));
    EXPECT_TRUE(JsonRecord::FromJson<Position>(text));
}
