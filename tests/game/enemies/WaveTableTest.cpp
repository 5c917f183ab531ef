// The wave table: how the reader cuts the text into cells, and how a wave's counts are read from
// them when the wave starts.
#include <map>

#include "EnemyWorld.h"

using namespace enemytest;

namespace {

// Each zero carries its own leading semicolon, so the result is appended straight after a cell:
// "Wave: 1;3" + Zeros(11) gives the wave's cell and twelve counts.
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ";0";
    return s;
}

}  // namespace

// The pieces always number one more than the separators: "a;b\n" has two separators and gives
// three cells, and empty text still gives one empty cell.
TEST(CSVReader, CutsAtEverySemicolonAndLineFeedAndKeepsEveryPiece) {
    struct Case {
        const char* what;
        std::string text;
        Lines cells;
    };
    const Case cases[] = {
        {"a wave row",
         "Wave: 1;3" + Zeros(11),
         {"Wave: 1", "3", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"line feeds in place of semicolons",
         "Wave: 1\n3\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0",
         {"Wave: 1", "3", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"a trailing line feed", "a;b\n", {"a", "b", ""}},
        {"empty text", "", {""}},
        {"separators only", ";\n", {"", "", ""}},
        {"a carriage return stays with its cell", "Wave: 1\r\n2", {"Wave: 1\r", "2"}},
        {"spaces are kept", " a ; b", {" a ", " b"}},
    };
    engine::Runtime rt;
    auto* reader = engine::GameObject::Create("Csv")->AddComponent<CodeBase::Logic::CSVReader>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader->textAssetData = c.text;
        // One reader serves all the cases, so a read that added to the earlier cells instead of
        // replacing them would fail from the second case on.
        EXPECT_EQ(reader->ReadCSV(), c.cells);
        EXPECT_EQ(reader->GetCSVData(), c.cells);
    }
}

// The text given by a scene is read when the reader's object goes live, before any level phase.
TEST(CSVReader, ReadsItsTextWhenItsObjectIsMade) {
    engine::Runtime rt;
    engine::Template::Register("Waves", [](engine::GameObject& root) {
        root.AddComponent<CodeBase::Logic::CSVReader>()->textAssetData = "Wave: 1;2";
    });
    auto* made = engine::Object::Instantiate(engine::Template("Waves"));
    // No frame is run and ReadCSV is not called here, so the cells must be ready when Instantiate
    // returns.
    EXPECT_EQ(made->GetComponent<CodeBase::Logic::CSVReader>()->GetCSVData(), (Lines{"Wave: 1", "2"}));
}

class WaveTable : public EnemyWorld {};

TEST_F(WaveTable, AWaveReadsTheTwelveCountsAfterItsCell) {
    using Counts = std::map<int, int>;  // type value -> count, all twelve when the wave cell exists
    // Pads the list with zeros to twelve and keys it by type value: counts({3}) maps 0 to 3 and 1
    // to 11 to 0. A wave of zeros thus stays distinct from the empty map.
    auto counts = [](std::vector<int> c) {
        c.resize(12, 0);
        Counts out;
        for (int i = 0; i < 12; ++i) out[i] = c[i];
        return out;
    };
    struct Case {
        const char* what;
        std::string table;
        Counts expected;  // wave 1's counts; empty when no cell matches
        Lines errors;     // each must be among the errors
        // The exact number, while `errors` may quote just a few: "Wave: 1;3;1" lacks columns 3 to
        // 12, which makes ten errors, two of them quoted.
        int errorCount = 0;
    };
    // The closing line feed matters: without it "fireman_03" and "Wave: 1" would run together into
    // one cell and the wave would not be found.
    const std::string header =
        "Wave;zombieDef_01;zombieDef_02;zombieDef_03;zSoldier_01;zSoldier_02;zSoldier_03;"
        "zBuilder_01;zBuilder_02;zBuilder_03;fireman_01;fireman_02;fireman_03\n";
    // The wave's cell must match exactly, but a count may have white space around it, so "2\r"
    // reads as 2 while "Wave: 1\r" names no wave. Columns are numbered from 1, type values from 0:
    // column 3 is type 2. With equal wave cells the later row replaces the earlier and is not
    // added to it.
    const Case cases[] = {
        {"a header row, then the wave", header + "Wave: 1;3" + Zeros(11) + "\n", counts({3}), {}},
        {"line feeds between the counts",
         "Wave: 1\n0\n2\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1",
         counts({0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
         {}},
        {"CR LF rows: the last count's carriage return is accepted",
         "Wave: 1;1" + Zeros(10) + ";2\r\nWave: 2;1" + Zeros(11) + "\r\n",
         counts({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}),
         {}},
        {"sign and white space around a count", "Wave: 1; 3 ;+2;-4;\t1\t" + Zeros(8), counts({3, 2, -4, 1}), {}},
        {"the last of two equal cells holds",
         "Wave: 1;1" + Zeros(11) + "\nWave: 1;0;5" + Zeros(10),
         counts({0, 5}),
         {}},
        {"columns after the twelfth are ignored", "Wave: 1;1" + Zeros(11) + ";9;x;9", counts({1}), {}},
        {"the rows may stand in any order",
         "Wave: 2;4" + Zeros(11) + "\nWave: 1;0;0;1" + Zeros(9),
         counts({0, 0, 1}),
         {}},
        {"no wave 1 at all", "Wave: 2;4" + Zeros(11), {}, {}},
        {"a wave cell ending in a carriage return is an ordinary cell", "x;Wave: 1\r\n3" + Zeros(11), {}, {}},
        {"no space after the colon", "Wave:1;3" + Zeros(11), {}, {}},
        {"a small w", "wave: 1;3" + Zeros(11), {}, {}},
        {"a leading zero", "Wave: 01;3" + Zeros(11), {}, {}},
        {"a trailing space", "Wave: 1 ;3" + Zeros(11), {}, {}},
        {"fewer than twelve cells after the wave: the missing ones count 0",
         "Wave: 1;3;1",
         counts({3, 1}),
         {"\"Wave: 1\" has no cell for column 3 (zombieDef_03)", "\"Wave: 1\" has no cell for column 12 (fireman_03)"},
         10},
        {"counts that are not integers count 0",
         "Wave: 1;2;x;1.5;;3 3;99999999999" + Zeros(6),
         counts({2}),
         {"\"Wave: 1\" column 2 (zombieDef_02) holds \"x\"", "\"Wave: 1\" column 3 (zombieDef_03) holds \"1.5\"",
          "\"Wave: 1\" column 4 (zSoldier_01) holds \"\"", "\"Wave: 1\" column 5 (zSoldier_02) holds \"3 3\"",
          "\"Wave: 1\" column 6 (zSoldier_03) holds \"99999999999\""},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // All the cases share one fixture, so what the last case recorded must go before the
        // indexes and sizes below mean anything.
        trace.clear();
        factory.made.clear();
        Manager(c.table, {{0.0f, 0.0f, 0.0f}});
        Start();
        Counts got;
        for (const auto& [type, n] : manager->GetZombieTypeDictionary()) got[static_cast<int>(type)] = n;
        EXPECT_EQ(got, c.expected);
        int placed = 0;
        // A negative count stays in the dictionary but places nothing: 3, 2, -4 and 1 make six
        // zombies.
        for (const auto& [type, n] : c.expected) placed += std::max(n, 0);
        EXPECT_EQ(static_cast<int>(factory.made.size()), placed);
        EXPECT_EQ(manager->GetWaveName(), "Wave: 1");
        // The number has already moved on to the next wave while the name is still that of the
        // running one, even when the table has no wave 1.
        EXPECT_EQ(manager->GetWaveNumber(), 2);
        // Stops the test before trace[1] and trace[2] could be read past the end.
        ASSERT_GE(trace.size(), 3u);
        EXPECT_EQ(trace[1], "start Wave: 1");
        EXPECT_EQ(trace[2], "analytics Start: Wave: 1");
        for (const std::string& e : c.errors) EXPECT_TRUE(log.ContainsError(e)) << e;
        EXPECT_EQ(log.ErrorCount(), c.errorCount);
        // Destroyed at once, as no frame runs between the cases and leftovers would otherwise
        // stand in the next one's scene.
        engine::Runtime::Current().DestroyImmediate(manager->gameObject());
        for (auto* p : rt.FindGameObjectsWithTag("ZombieSpawner")) engine::Runtime::Current().DestroyImmediate(p);
        for (auto* z : rt.FindObjectsOfType<EnemyZombie>())
            engine::Runtime::Current().DestroyImmediate(z->gameObject());
    }
}
