// One reset of everything the game keeps for the whole process.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "game/architecture/DIService.h"
#include "game/architecture/GameStatics.h"
#include "game/architecture/IService.h"
#include "game/architecture/LoadingCurtain.h"
#include "game/architecture/LocalDiContainer.h"
#include "game/architecture/StartupError.h"

using namespace CodeBase::Infrastructure;

namespace {
struct Probe : IService {};
}  // namespace

TEST(GameStatics, ResetClearsStaticEventsContainersAndStartupProblems) {
    engine::Runtime rt;
    int hides = 0;
    LoadingCurtain::OnHide.Subscribe([&] { ++hides; });  // no owner: would stay for the process
    DIService::dIContainer().RegisterSingle<Probe>(std::make_shared<Probe>());
    auto* installer = engine::GameObject::Create("Level")->AddComponent<LocalDiContainer>();
    LocalDiContainer::Instance = installer;
    StartupError::Report("StaticData/Level missing");

    GameStatics::Reset();

    LoadingCurtain::OnHide.Raise();
    EXPECT_EQ(hides, 0);
    EXPECT_FALSE(DIService::dIContainer().Container->HasBinding<Probe>());
    EXPECT_EQ(LocalDiContainer::Instance.get(), nullptr);
    EXPECT_TRUE(installer->IsAlive());  // the reference was dropped, not the installer
    EXPECT_FALSE(StartupError::HasFailed());
}
