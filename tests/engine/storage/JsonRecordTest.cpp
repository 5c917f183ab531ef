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

namespace {
std::string Nested(std::size_t depth, const char* open, const char* close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}
}  // namespace

// The bound keeps a hostile file from costing memory in the square of its depth (a 120 kB text once
// took 8 GB to place its keys) or the stack of the recursive walks after the parse.
TEST(JsonRecord, ParseRefusesNestingDeeperThanTheBoundWhileReading) {
    const std::size_t bound = JsonRecord::kMaxDepth;
    struct Case {
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {Nested(bound, "[", "]"), true},
        {Nested(bound - 1, "{\"a\":", "}"), true},
        {Nested(bound + 1, "[", "]"), false},
        {Nested(bound + 1, "{\"a\":", "}"), false},
        {"{\"k\":" + Nested(bound, "[", "]") + "}", false},
        // The file size the preference store accepts, all of it one nesting.
        {Nested((2u << 20) - 1, "[", "]"), false},
    };
    for (const auto& c : cases) {
        std::string error;
        auto j = JsonRecord::Parse(c.text, error);
        EXPECT_EQ(j.has_value(), c.readable) << c.text.size() << " bytes: " << error;
        if (!c.readable) {
            EXPECT_NE(error.find("nested deeper than " + std::to_string(bound) + " levels"), std::string::npos)
                << error;
        }
    }
    // A repeated key at the bottom of the deepest nesting allowed is still named with its place:
    // the root, "l", its arrays and the object that repeats the key make up the bound.
    const std::size_t arrays = bound - 3;
    std::string text = "{\"l\":[", place = "l[0]";
    for (std::size_t i = 0; i < arrays; ++i) text += "[", place += "[0]";
    text += R"({"x":1,"x":2})";
    for (std::size_t i = 0; i < arrays; ++i) text += "]";
    text += "]}";
    std::string error;
    EXPECT_FALSE(JsonRecord::Parse(text, error));
    EXPECT_NE(error.find("\"" + place + ".x\" is repeated"), std::string::npos) << error;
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
