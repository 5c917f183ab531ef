/*
 * Drives pickups through the wallet and checks the notification rows they leave on the level's
 * HUD. When a resource increases, the panel raises OnNotificationCreate with a text and a colour,
 * and the HUD's view answers with a new row beside a hidden template. Both sides must first be
 * given their source through Construct and then subscribe through InitNSubscribes; the last test
 * stops after Construct to show that nothing is connected yet. Row counts depend on when frames
 * are stepped, since a destroyed row remains a child until its frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HudRig.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/NotificationPanel.h"
#include "game/ui/NotificationPanelUI.h"

using CodeBase::Logic::ResourcesLoot::ResourcesId;
using CodeBase::UI::NotificationPanel;

namespace {

const glm::vec4 kGoldColor{1.0f, 0.8f, 0.1f, 1.0f};
const glm::vec4 kPartsColor{0.4f, 0.7f, 1.0f, 1.0f};

// The request side under the level hub and the rows on the level canvas, wired and subscribed.
struct Notifications : ::testing::Test {
    hudtest::HudRig rig;
    hudtest::LevelWallet level;
    // Built from the rig's canvas during member initialisation, so rig has to stay declared above
    // it.
    content::ui::LevelHud hud = content::ui::AddLevelHud(rig.canvasRoot);
    NotificationPanel* panel = nullptr;

    void SetUp() override {
        panel = engine::GameObject::Create("NotificationPanel")->AddComponent<NotificationPanel>();
        panel->goldNotificationColor = kGoldColor;
        panel->sparePartsColor = kPartsColor;
        panel->Construct(level.wallet);
        hud.notifications->Construct(panel);
        panel->InitNSubscribes();
        hud.notifications->InitNSubscribes();
    }

    // The rows have no handle of their own: they are siblings of the template, so its parent is
    // their container.
    engine::Transform* Rows() const { return hud.notifications->notificationTemplate->transform()->parent(); }
    // The texts of the rows standing, oldest first (the template excluded).
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        // Starts at 1 because child 0 is the template. A row destroyed in the current frame is
        // still listed.
        for (int i = 1; i < Rows()->childCount(); ++i)
            out.push_back(Rows()->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>()->text);
        return out;
    }
    void Gold(int amount) { level.wallet->IncreaseResource(ResourcesId::Gold, amount); }
};

TEST_F(Notifications, APickupRaisesItsTextAndColour) {
    std::vector<std::pair<std::string, glm::vec4>> requests;
    // Listens beside the view, which is already subscribed, to see the request itself and not the
    // row made from it.
    panel->OnNotificationCreate.Subscribe(
        [&](std::string text, glm::vec4 color) { requests.emplace_back(text, color); });
    level.wallet->IncreaseResource(ResourcesId::Gold, 15);
    level.wallet->IncreaseResource(ResourcesId::SpareParts, 2);
    level.wallet->DecreaseResource(ResourcesId::Gold, 5);  // spending announces nothing
    // Two requests from three wallet changes. It stops the test on a mismatch, because the lines
    // below index into the list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first, "Gold Pickuped: 15");
    EXPECT_EQ(requests[0].second, kGoldColor);
    EXPECT_EQ(requests[1].first, "Spare Parts Pickuped: 2");
    EXPECT_EQ(requests[1].second, kPartsColor);
}

TEST_F(Notifications, ARowShowsTheRequestForTwoSeconds) {
    Gold(15);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Gold Pickuped: 15"}));
    engine::GameObject* row = Rows()->GetChild(1)->gameObject();
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->color, kGoldColor);
    EXPECT_FALSE(Rows()->GetChild(0)->gameObject()->activeSelf());  // the template stays hidden
    // The checks sit at 1.9 and 2.1 seconds, on either side of the limit, so rounding to whole
    // frames cannot decide the result.
    rig.Seconds(1.9);
    EXPECT_EQ(Texts().size(), 1u);
    rig.Seconds(0.2);
    EXPECT_TRUE(Texts().empty());
}

// Pickups come 0.25 seconds apart, so the fifth arrives at 1.0 second, when no row has run out of
// time. The first row is therefore gone because the panel holds four, not because it expired.
TEST_F(Notifications, TheFifthWithinTwoSecondsTakesTheOldestsPlace) {
    for (int i = 1; i <= 5; ++i) {
        Gold(i);
        rig.Seconds(0.25);
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Gold Pickuped: 2", "Gold Pickuped: 3", "Gold Pickuped: 4",
                                                 "Gold Pickuped: 5"}));
    // Stacked top to bottom in the order they came.
    const float top2 = Rows()->GetChild(1)->gameObject()->GetComponent<engine::RectTransform>()->canvasRect().min.y;
    const float top5 = Rows()->GetChild(4)->gameObject()->GetComponent<engine::RectTransform>()->canvasRect().min.y;
    // Canvas y grows upwards, so the older row, nearer the top, has the larger value.
    EXPECT_GT(top2, top5);
}

// A row destroyed this frame still stands until the frame ends, so every request of the frame
// removes that same row, and the extra rows stay until their own time is up.
TEST_F(Notifications, RequestsInOneFrameOnAFullPanelAllRemoveTheSameRow) {
    for (int i = 1; i <= 4; ++i) Gold(i);
    // The frame settles the four rows, so the three requests that follow all meet a full panel
    // within one frame.
    rig.Frame();
    Gold(5);
    Gold(6);
    Gold(7);
    // Four old rows and three new ones: the removed first row is still counted. After the next
    // frame six remain, two more than the usual four.
    EXPECT_EQ(Texts().size(), 7u);
    rig.Frame();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Gold Pickuped: 2", "Gold Pickuped: 3", "Gold Pickuped: 4",
                                                 "Gold Pickuped: 5", "Gold Pickuped: 6", "Gold Pickuped: 7"}));
}

TEST_F(Notifications, BothSidesLetGoWhileDisabledAndWhenDestroyed) {
    // Both resources are taken from the wallet, which outlives the panel, so their handler counts
    // can still be read after the panel is destroyed.
    auto& gold = *level.wallet->GetGoldResource();
    auto& parts = *level.wallet->GetSparePartsResource();
    hud.notifications->SetEnabled(false);
    EXPECT_EQ(panel->OnNotificationCreate.SubscriberCount(), 0);
    // A pickup made while either side is disabled is lost, not kept for later: at the end only the
    // row for 2 appears, and neither of the two pickups of 1.
    Gold(1);
    EXPECT_TRUE(Texts().empty());
    hud.notifications->SetEnabled(true);
    panel->SetEnabled(false);
    EXPECT_EQ(gold.OnIncrease.SubscriberCount(), 0);
    EXPECT_EQ(parts.OnIncrease.SubscriberCount(), 0);
    Gold(1);
    EXPECT_TRUE(Texts().empty());
    panel->SetEnabled(true);
    Gold(2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Gold Pickuped: 2"}));

    // The panel going first leaves the view nothing to let go of; the view going first leaves
    // the panel's event without it.
    engine::Object::Destroy(hud.notifications->gameObject());
    rig.Frame();
    EXPECT_EQ(panel->OnNotificationCreate.SubscriberCount(), 0);
    engine::Object::Destroy(panel->gameObject());
    rig.Frame();
    EXPECT_EQ(gold.OnIncrease.SubscriberCount(), 0);
}

TEST(NotificationsBeforeThePhase, PickupsShowNothing) {
    hudtest::HudRig rig;
    hudtest::LevelWallet level;
    const auto hud = content::ui::AddLevelHud(rig.canvasRoot);
    auto* panel = engine::GameObject::Create("NotificationPanel")->AddComponent<NotificationPanel>();
    panel->Construct(level.wallet);
    hud.notifications->Construct(panel);
    level.wallet->IncreaseResource(ResourcesId::Gold, 3);
    // The single child is the template: the wallet did increase, but no row was made.
    EXPECT_EQ(hud.notifications->notificationTemplate->transform()->parent()->childCount(), 1);
}

}  // namespace
