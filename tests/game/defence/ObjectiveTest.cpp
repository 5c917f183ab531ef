// The objective's distance label, in shown metres, and the swap of its marker for the off-screen
// notice as it leaves and re-enters the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameStatics.h"
#include "game/defence/ObjectiveService.h"
#include "game/defence/ObjectiveVisible.h"
#include "game/player/PlayerMain.h"

using CodeBase::Logic::ResourcesLoot::ObjectiveService;
using CodeBase::Logic::ResourcesLoot::ObjectiveVisible;
using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The label at the origin, the player somewhere on the x axis.
struct LabelScene {
    engine::Runtime rt;
    GameObject* player = GameObject::Create("Player");
    engine::Text* label = GameObject::Create("Label")->AddComponent<engine::Text>();
    ObjectiveService* service = GameObject::Create("Objective")->AddComponent<ObjectiveService>();

    LabelScene() {
        service->objectiveText = label;
        service->Construct(player->AddComponent<CodeBase::Player::PlayerMain>());
    }
    // Enough frames for a few physics steps.
    void Steps() { rt.RunFrames(4, kDt); }
};

TEST(ObjectiveLabel, ShowsWholeMetresOfThreeUnitsRoundedDown) {
    struct Case {
        float units;
        float metres;
        const char* text;
    };
    const Case cases[] = {{0.0f, 0.0f, "0 m"},  {2.9f, 0.0f, "0 m"},    {3.0f, 1.0f, "1 m"},
                          {5.99f, 1.0f, "1 m"}, {31.5f, 10.0f, "10 m"}, {300.0f, 100.0f, "100 m"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        LabelScene scene;
        scene.player->transform()->SetPosition({c.units, 0.0f, 0.0f});
        scene.Steps();
        EXPECT_EQ(scene.label->text, c.text);
        EXPECT_EQ(scene.service->GetDistance(), c.metres);
    }
}

// The label follows the player step by step, whether the label or the player moves, and measures
// in three dimensions.
TEST(ObjectiveLabel, FollowsThePlayerEveryPhysicsStep) {
    LabelScene scene;
    scene.player->transform()->SetPosition({0.0f, 0.0f, 12.0f});
    scene.Steps();
    EXPECT_EQ(scene.label->text, "4 m");
    scene.label->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    scene.Steps();
    EXPECT_EQ(scene.label->text, "3 m");
    // A 3-4-12 box: 13 units from corner to corner.
    scene.player->transform()->SetPosition({3.0f, 4.0f, 15.0f});
    scene.Steps();
    EXPECT_EQ(scene.label->text, "4 m");
}

TEST(ObjectiveLabel, KeepsItsLastTextOnceThePlayerIsGoneAndStandsStillWithoutALabel) {
    {
        LabelScene scene;
        scene.player->transform()->SetPosition({9.0f, 0.0f, 0.0f});
        scene.Steps();
        ASSERT_EQ(scene.label->text, "3 m");
        engine::Object::Destroy(scene.player);
        scene.Steps();
        EXPECT_EQ(scene.label->text, "3 m");
    }
    LabelScene bare;
    bare.player->transform()->SetPosition({9.0f, 0.0f, 0.0f});
    engine::Object::Destroy(bare.label->gameObject());
    bare.Steps();
    EXPECT_EQ(bare.service->GetDistance(), 0.0f);
}

// A camera at the origin looking along +z, a beacon it sees, the marker and the notice.
class ObjectiveView : public ::testing::Test {
protected:
    ObjectiveView() {
        CodeBase::Infrastructure::GameStatics::Reset();
        engine::RenderSystem::Install(rt);
        auto* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        beacon->AddComponent<engine::MeshRenderer>();
        beacon->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        visible->ObjectiveUi = marker;
        visible->offScreenIndicator = notice;
        notice->SetActive(false);
    }
    void Place(const glm::vec3& at) {
        beacon->transform()->SetPosition(at);
        rt.RunFrames(2, kDt);
    }
    std::string Shown() const {
        return std::string(marker->activeSelf() ? "marker" : "-") + " " + (notice->activeSelf() ? "notice" : "-");
    }

    engine::Runtime rt;
    GameObject* beacon = GameObject::Create("Beacon");
    ObjectiveVisible* visible = beacon->AddComponent<ObjectiveVisible>();
    GameObject* marker = GameObject::Create("Marker");
    GameObject* notice = GameObject::Create("OffScreenNotice");
};

TEST_F(ObjectiveView, TheNoticeStandsInForTheMarkerWhileTheObjectiveIsOutOfView) {
    std::vector<std::string> trace;
    Place({0.0f, 0.0f, 10.0f});
    trace.push_back(Shown());
    Place({0.0f, 0.0f, -10.0f});  // behind the camera
    trace.push_back(Shown());
    Place({200.0f, 0.0f, 10.0f});  // still out, off to the side
    trace.push_back(Shown());
    Place({1.0f, 0.0f, 20.0f});  // back in view
    trace.push_back(Shown());
    EXPECT_EQ(trace, (std::vector<std::string>{"marker -", "- notice", "- notice", "marker -"}));
}

TEST_F(ObjectiveView, AMarkerOrNoticeThatIsGoneIsLeftAlone) {
    Place({0.0f, 0.0f, 10.0f});
    engine::Object::Destroy(marker);
    Place({0.0f, 0.0f, -10.0f});
    EXPECT_TRUE(notice->activeSelf());
    engine::Object::Destroy(notice);
    Place({0.0f, 0.0f, 10.0f});
    Place({0.0f, 0.0f, -10.0f});
    EXPECT_TRUE(beacon->activeSelf());
}

}  // namespace
