// The screens and the wave countdown in a real window over the rendered level: dark panels and
// light text that read over the scene. Skipped without a display. The pictures stay in the build
// folder (screens-*.png) to be looked at.
#include <functional>

#include "ScreenLevel.h"
#include "engine/render/Screen.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMain.h"
#include "tests/e2e/GameWindow.h"
#include "tests/e2e/ScreenImage.h"

using namespace screens;

namespace {

const std::string kTwoWaves = Row(1, {1}) + Row(2, {1});

// Presents frames in the window; the screenshot is the last one.
class Window {
public:
    bool Open(ScreenGame& game) { return _window.Open(*game.rt); }

    std::string Shot(const std::string& name, int frames = 10) {
        _window.Steps(frames, 1.0f / 60.0f);
        return _window.Shot("screens-" + name);
    }

private:
    e2e::GameWindow _window;
};

// Pixels of a rect of the picture that pass a test.
int Count(const e2e::Image8& img, const engine::UIRect& r, const std::function<bool(glm::ivec3)>& pass) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x) n += pass(img.At(x, y));
    return n;
}
engine::UIRect RectOf(const engine::Component* c) {
    return c->GetComponent<engine::RectTransform>()->canvasRect();
}
bool Light(glm::ivec3 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
// The dimmer labels too.
bool Bright(glm::ivec3 p) {
    return p.r > 160 && p.g > 160 && p.b > 160;
}
bool Dark(glm::ivec3 p) {
    return p.r < 45 && p.g < 45 && p.b < 50;
}

void KillWave(ScreenGame& game) {
    std::vector<CodeBase::Enemy::EnemyZombie*> living;
    for (const auto& z : game.waves()->GetZombies())
        if (z) living.push_back(z.get());
    for (auto* z : living) z->EnemyHealth->TakeDamage(1.0e6f);
}

}  // namespace

TEST(ScreensWindow, TheWaveCountdownTheLoseScreenAndTheWinScreenReadOverTheLevel) {
    std::string why;
    if (!e2e::DisplayReachable(why)) GTEST_SKIP() << why;

    {
        ScreenGame game("window-lose", kTwoWaves);
        Window window;
        ASSERT_TRUE(window.Open(game));
        ASSERT_EQ(engine::Screen::width(), 1280);
        game.Play();

        // The first wave cleared: the panel at the top left counts down to the next.
        KillWave(game);
        const std::string countdown = window.Shot("wave-countdown", 30);
        ASSERT_FALSE(countdown.empty());
        e2e::Image8 wave(countdown);
        ASSERT_NE(wave.data, nullptr);
        auto* panel = game.wavePanel();
        EXPECT_EQ(panel->waveBecameText->text, "Next Wave became in: 5");
        EXPECT_GT(Count(wave, RectOf(panel->waveBecameText.get()), Bright), 150);
        EXPECT_GT(Count(wave, RectOf(panel->waveNumberText.get()), Light), 150);
        const auto orange = [](glm::ivec3 p) { return p.r > 180 && p.g > 100 && p.g < 160 && p.b < 70; };
        EXPECT_GT(Count(wave, RectOf(panel->startWaveButton.get()), orange), 2000) << "the start-wave button";

        // The player dies: the lose screen over the darkened level.
        game.Find<CodeBase::Player::PlayerMain>()->playerHealth->TakeDamage(1.0e6f, nullptr);
        const std::string lose = window.Shot("lose");
        ASSERT_FALSE(lose.empty());
        e2e::Image8 img(lose);
        ASSERT_NE(img.data, nullptr);
        auto* text = game.lose()->loseText.get();
        const engine::UIRect panelRect = RectOf(game.lose()->restartButton.get());
        const auto red = [](glm::ivec3 p) { return p.r > 200 && p.g < 150 && p.b < 140; };
        EXPECT_GT(Count(img, RectOf(text), red), 400) << "the red \"YOU'RE DEAD\"";
        const auto redButton = [](glm::ivec3 p) { return p.r > 160 && p.r < 210 && p.g < 80 && p.b < 70; };
        EXPECT_GT(Count(img, panelRect, redButton), 5000) << "the restart button";
        EXPECT_GT(Count(img, panelRect, Light), 100) << "its label";
        const engine::UIRect around{RectOf(text).min - glm::vec2(0.0f, 60.0f), glm::vec2(20.0f, 40.0f)};
        EXPECT_EQ(Count(img, around, Dark), 800) << "the panel behind the text";
    }
    {
        ScreenGame game("window-win", Row(1, {1}));
        Window window;
        ASSERT_TRUE(window.Open(game));
        game.Boot();
        game.UntilCurtainGone();
        // The tutorial, up over the level at its start.
        const std::string tutorial = window.Shot("tutorial");
        ASSERT_FALSE(tutorial.empty());
        {
            e2e::Image8 img(tutorial);
            ASSERT_NE(img.data, nullptr);
            auto* hint = game.tutorial()->transform()->Find("Panel/SpaceHint");
            ASSERT_NE(hint, nullptr);
            EXPECT_GT(Count(img, RectOf(hint->gameObject()->GetComponent<engine::Text>()), Light), 200);
        }
        game.Key(engine::KeyCode::Space);

        // The last wave cleared: the win countdown under the banner's place.
        KillWave(game);
        const std::string countdown = window.Shot("win-countdown");
        ASSERT_FALSE(countdown.empty());
        {
            e2e::Image8 img(countdown);
            ASSERT_NE(img.data, nullptr);
            EXPECT_EQ(game.winTimer()->timerText->text, "Next Level 10");
            const auto green = [](glm::ivec3 p) { return p.g > 200 && p.r < 190 && p.b < 190; };
            EXPECT_GT(Count(img, RectOf(game.winTimer()->timerText.get()), green), 300);
        }
        ASSERT_TRUE(game.RunUntil([&] { return ScreenGame::Shown(game.win()); }, 700));
        const std::string win = window.Shot("win");
        ASSERT_FALSE(win.empty());
        e2e::Image8 img(win);
        ASSERT_NE(img.data, nullptr);
        auto* title = game.win()->transform()->Find("Panel/Title");
        ASSERT_NE(title, nullptr);
        const auto green = [](glm::ivec3 p) { return p.g > 200 && p.r < 190 && p.b < 190; };
        EXPECT_GT(Count(img, RectOf(title->gameObject()->GetComponent<engine::Text>()), green), 400);
        const engine::UIRect button = RectOf(game.win()->nextLevelButton.get());
        const auto greenButton = [](glm::ivec3 p) { return p.g > 120 && p.g < 170 && p.r < 80 && p.b < 100; };
        EXPECT_GT(Count(img, button, greenButton), 5000) << "the next-level button";
        EXPECT_GT(Count(img, button, Light), 100) << "its label";
        // The win countdown label, still there under the screen.
        EXPECT_EQ(game.winTimer()->timerText->text, "Next Level 1");
    }
}
