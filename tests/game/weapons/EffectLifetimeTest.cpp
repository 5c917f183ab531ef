#include <gtest/gtest.h>

#include "ArsenalRig.h"
#include "engine/render/ParticleBurst.h"

using namespace arsenaltest;
using engine::KeyCode;

namespace {

int Impacts(const ArsenalRig& rig) {
    int n = 0;
    for (auto* burst : rig.rt.FindObjectsOfType<engine::ParticleBurst>())
        if (burst->gameObject()->name() == "BulletImpact") ++n;
    return n;
}

// Nothing steps the effects here (no renderer), as nothing would step one that never plays: each
// still goes after its own time.
TEST(Effects, ImpactsAndTracersOfEveryHitScanGunGoAfterTheirTime) {
    struct Case {
        const char* what;
        KeyCode key;
        int tracers;
    };
    const Case cases[] = {{"rifle", KeyCode::Alpha1, 1}, {"shotgun", KeyCode::Alpha2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArsenalRig rig;
        rig.Block("Wall", GameLayers::Ground, 6.0f);
        rig.Key(c.key);
        rig.Fire();
        const float trailTime = content::player::TracerTuning::trailTime;
        // The flight and the tracer's fade.
        rig.Frames(static_cast<int>(trailTime / kDt) + 3);
        EXPECT_EQ(Impacts(rig), c.tracers);
        rig.Frames(static_cast<int>(trailTime / kDt) + 3);
        EXPECT_TRUE(rig.Tracers().empty());
        rig.Frames(static_cast<int>(2.0f / kDt));
        EXPECT_EQ(Impacts(rig), 0);
    }
}

}  // namespace
