#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {
constexpr float kStep = 0.02f;

Rigidbody* Bone(const std::string& name, const glm::vec3& pos, const glm::vec3& size, GameObject* parent = nullptr) {
    auto* g = GameObject::Create(name, parent ? parent->transform() : nullptr);
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g->AddComponent<Rigidbody>();
}

template <class J>
J* Join(Rigidbody* body, Rigidbody* connected, const glm::vec3& anchor, const glm::vec3& axis) {
    auto* j = body->gameObject()->AddComponent<J>();
    j->SetConnectedBody(connected);
    j->SetAnchor(anchor);
    j->SetAxis(axis);
    return j;
}

// How far the joint's anchor has drifted from the point it was made at, as seen by the other side.
struct Link {
    Joint* joint;
    Transform* other;  // null: the world
    glm::vec3 otherLocal;

    static Link Of(Joint* j) {
        const glm::vec3 w = j->transform()->TransformPoint(j->anchor());
        Rigidbody* c = j->connectedBody();
        return {j, c ? c->transform() : nullptr, c ? c->transform()->InverseTransformPoint(w) : w};
    }
    float Stretch() const {
        const glm::vec3 there = other ? other->TransformPoint(otherLocal) : otherLocal;
        return glm::length(joint->transform()->TransformPoint(joint->anchor()) - there);
    }
};

// Degrees `now` has turned from `start` about `localAxis` (the twist part of the relative turn).
float TurnDegrees(const glm::quat& start, const glm::quat& now, const glm::vec3& localAxis) {
    const glm::quat d = glm::inverse(start) * now;
    const float s = glm::dot(glm::vec3(d.x, d.y, d.z), glm::normalize(localAxis));
    return glm::degrees(2.0f * std::atan2(s, d.w));
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

int ContactsBetween(btDiscreteDynamicsWorld* w) {
    int n = 0;
    for (int i = 0; i < w->getDispatcher()->getNumManifolds(); ++i)
        n += w->getDispatcher()->getManifoldByIndexInternal(i)->getNumContacts();
    return n;
}
}  // namespace

// A rod hinged to the world at its top with a bob on a ball joint at its foot, let go at 60
// degrees: both joints keep their anchors together while it swings through the bottom and up the
// other side, in the hinge's plane.
TEST_F(PhysicsScene, PendulumKeepsItsLengthAndSwings) {
    const glm::vec3 pin(0, 5, 0);
    const glm::quat tilt = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    Rigidbody* rod = Bone("Rod", pin + tilt * glm::vec3(0, -0.8f, 0), {0.1f, 1.6f, 0.1f});
    Rigidbody* bob = Bone("Bob", pin + tilt * glm::vec3(0, -1.9f, 0), glm::vec3(0.4f));
    rod->transform()->SetRotation(tilt);
    bob->transform()->SetRotation(tilt);
    bob->SetMass(2);
    const Link top = Link::Of(Join<HingeJoint>(rod, nullptr, {0, 0.8f, 0}, {0, 0, 1}));
    auto* foot = Join<CharacterJoint>(bob, rod, {0, 0.3f, 0}, {0, 1, 0});
    foot->SetSwing1Limit(30);
    foot->SetSwing2Limit(30);
    const Link footLink = Link::Of(foot);
    const glm::vec3 start = bob->transform()->position();

    float worst = 0, minX = start.x, minY = start.y;
    for (int i = 0; i < 150; ++i) {  // three seconds, about one period
        rt.Frame(kStep);
        ASSERT_EQ(world->bulletWorld()->getNumConstraints(), 2);
        worst = std::max({worst, top.Stretch(), footLink.Stretch()});
        const glm::vec3 b = bob->transform()->position();
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        EXPECT_NEAR(b.z, 0.0f, 1e-3f) << "the hinge keeps the swing in its plane";
    }
    EXPECT_LT(worst, 0.02f) << "of 1.9";
    EXPECT_LT(minY, pin.y - 1.9f + 0.05f) << "through the bottom";
    EXPECT_LT(minX, -0.8f * start.x) << "up the other side";
}

// Torque held against a limit: the body turns up to it and no further. Limits count from the
// pose the joint was made in, whatever that pose is.
TEST_F(PhysicsScene, JointLimitsHold) {
    enum Kind { Hinge, Character };
    struct Case {
        const char* what;
        Kind kind;
        glm::vec3 startEuler;  // degrees
        glm::vec3 axis;        // local: the torque's axis and the one the turn is measured about
        float torque;
        float expected;  // degrees of turn
    } cases[] = {
        {"hinge up to its upper limit", Hinge, {0, 0, 0}, {0, 0, 1}, 3, 45},
        {"hinge down to its lower limit", Hinge, {0, 0, 0}, {0, 0, 1}, -3, -10},
        {"hinge made turned", Hinge, {0, 30, 0}, {0, 0, 1}, 3, 45},
        {"hinge about x", Hinge, {0, 0, 0}, {1, 0, 0}, -3, -10},
        {"twist", Character, {0, 0, 0}, {1, 0, 0}, 3, 15},
        {"twist the other way", Character, {0, 0, 0}, {1, 0, 0}, -3, -15},
        {"swing 1 about the swing axis", Character, {0, 0, 0}, {0, 1, 0}, 3, 20},
        {"swing 2 about the third axis", Character, {0, 0, 0}, {0, 0, 1}, -3, -35},
        {"swing made turned", Character, {0, 0, 40}, {0, 1, 0}, -3, -20},
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Bone("Door", {0, 1, 0}, {1, 1, 1});
        rb->SetUseGravity(false);
        rb->transform()->SetEulerAngles(c.startEuler);
        const glm::quat start = rb->transform()->rotation();
        if (c.kind == Hinge) {
            auto* j = Join<HingeJoint>(rb, nullptr, {0, 0, 0}, c.axis);
            j->SetLimits(-10, 45);
            j->SetUseLimits(true);
        } else {
            auto* j = Join<CharacterJoint>(rb, nullptr, {0, 0, 0}, {1, 0, 0});
            j->SetSwingAxis({0, 1, 0});
            j->SetTwistLimit(15);
            j->SetSwing1Limit(20);
            j->SetSwing2Limit(35);
        }
        const glm::vec3 worldAxis = start * c.axis;
        float furthest = 0;
        for (int i = 0; i < 75; ++i) {
            rb->AddTorque(worldAxis * c.torque);
            rt.Frame(kStep);
            const float turn = TurnDegrees(start, rb->transform()->rotation(), c.axis);
            if (std::abs(turn) > std::abs(furthest)) furthest = turn;
        }
        const float settled = TurnDegrees(start, rb->transform()->rotation(), c.axis);
        EXPECT_NEAR(settled, c.expected, 2.5f) << c.what;
        EXPECT_NEAR(furthest, c.expected, 5.0f) << c.what << ": overshoot";
        EXPECT_LT(glm::length(rb->transform()->position() - glm::vec3(0, 1, 0)), 0.01f) << c.what;
        Object::Destroy(rb->gameObject());
        rt.Frame(0.0f);
    }
}

// What happens to a hinge held at its upper limit (20) when something changes under it: its
// frames are kept unless the joint had to leave the simulation.
TEST_F(PhysicsScene, HingeKeepsItsRestPoseUntilItLeaves) {
    struct Case {
        const char* what;
        void (*change)(HingeJoint& j, Rigidbody& rb, Runtime& rt);
        float expected;  // degrees from the first pose, pushed on for another second
    } cases[] = {
        {"nothing", [](HingeJoint&, Rigidbody&, Runtime&) {}, 20},
        {"limits widened in place", [](HingeJoint& j, Rigidbody&, Runtime&) { j.SetLimits(-10, 60); }, 60},
        {"body rebuilt by a new mass", [](HingeJoint&, Rigidbody& rb, Runtime&) { rb.SetMass(2); }, 20},
        {"body rebuilt by a new collider",
         [](HingeJoint&, Rigidbody& rb, Runtime&) { rb.gameObject()->AddComponent<SphereCollider>()->SetRadius(0.3f); },
         20},
        {"body disabled for a step: joined again as it stands",
         [](HingeJoint&, Rigidbody& rb, Runtime& rt) {
             rb.SetEnabled(false);
             rt.Frame(kStep);
             rb.SetEnabled(true);
         },
         40},
        {"kinematic for a step: joined again as it stands",
         [](HingeJoint&, Rigidbody& rb, Runtime& rt) {
             rb.SetKinematic(true);
             rt.Frame(kStep);
             rb.SetKinematic(false);
         },
         40},
        {"anchor moved: made again as it stands",
         [](HingeJoint& j, Rigidbody&, Runtime&) {
             j.SetAnchor({0, 0, 0});
         },
         40},
    };
    for (const auto& c : cases) {
        Rigidbody* rb = Bone("Door", {0, 1, 0}, {1, 1, 1});
        rb->SetUseGravity(false);
        auto* j = Join<HingeJoint>(rb, nullptr, {0, 0, 0}, {0, 1, 0});
        j->SetLimits(-10, 20);
        j->SetUseLimits(true);
        auto push = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                rb->AddTorque({0, 3, 0});
                rt.Frame(kStep);
            }
        };
        push(50);
        ASSERT_NEAR(TurnDegrees(glm::quat(1, 0, 0, 0), rb->transform()->rotation(), {0, 1, 0}), 20, 2.5f) << c.what;
        c.change(*j, *rb, rt);
        push(50);
        EXPECT_NEAR(TurnDegrees(glm::quat(1, 0, 0, 0), rb->transform()->rotation(), {0, 1, 0}), c.expected, 3.0f)
            << c.what;
        Object::Destroy(rb->gameObject());
        rt.Frame(0.0f);
    }
}

// Ten links end to end, tilted, dropped onto the ground: they fall together and stay linked
// through the landing until they lie still. The worst stretch comes as the far end whips down
// onto the ground at some 7 m/s; the solver closes it again within a few steps.
TEST_F(PhysicsScene, ChainOfTenFallsAsOneAndStaysConnected) {
    Ground();
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    const glm::vec3 along = tilt * glm::vec3(1, 0, 0);
    std::vector<Rigidbody*> links;
    std::vector<Link> joints;
    for (int i = 0; i < 10; ++i) {
        Rigidbody* rb =
            Bone("Link" + std::to_string(i), glm::vec3(-2, 2, 0) + along * (0.5f * i), {0.4f, 0.15f, 0.15f});
        rb->transform()->SetRotation(tilt);
        if (!links.empty()) {
            auto* j = Join<CharacterJoint>(rb, links.back(), {-0.25f, 0, 0}, {1, 0, 0});
            joints.push_back(Link::Of(j));
        }
        links.push_back(rb);
    }
    float worst = 0, last = 0;
    for (int i = 0; i < 175; ++i) {  // 3.5 seconds
        rt.Frame(kStep);
        last = 0;
        for (const Link& l : joints) last = std::max(last, l.Stretch());
        worst = std::max(worst, last);
        if (i == 19) {
            // Still in the air after 0.4 s: every link has fallen as far as the first.
            const float drop = 2.0f - links[0]->transform()->position().y;
            EXPECT_NEAR(drop, 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
            for (std::size_t k = 0; k < links.size(); ++k) {
                const float y = glm::vec3(glm::vec3(-2, 2, 0) + along * (0.5f * k)).y;
                EXPECT_NEAR(y - links[k]->transform()->position().y, drop, 0.01f) << "link " << k;
            }
        }
    }
    EXPECT_LT(worst, 0.08f) << "the most any link stretched, of 0.5";
    EXPECT_LT(last, 0.002f) << "at rest";
    for (std::size_t k = 0; k < links.size(); ++k) {
        EXPECT_LT(links[k]->transform()->position().y, 0.2f) << "link " << k << " lies on the ground";
        EXPECT_GT(links[k]->transform()->position().y, 0.0f) << "link " << k;
        EXPECT_LT(glm::length(links[k]->velocity()), 0.05f) << "link " << k << " at rest";
    }
}

namespace {
// A small ragdoll lying along x: a root without a body holding hips, spine and head, each bone
// joined to the one before, with gaps so that a bone set loose falls past its neighbour; hung by
// its hips from the world if asked.
struct Ragdoll {
    GameObject* root;
    Rigidbody *hips, *spine, *head;
    Joint *hipsJoint = nullptr, *spineJoint, *headJoint;

    static Ragdoll Make(const glm::vec3& at, bool active = true, bool hung = false) {
        Ragdoll r;
        r.root = GameObject::Create("Ragdoll");
        r.root->transform()->SetPosition(at);
        if (!active) r.root->SetActive(false);
        r.hips = Bone("Hips", at, {0.3f, 0.2f, 0.2f}, r.root);
        r.spine = Bone("Spine", at + glm::vec3(0.45f, 0, 0), {0.3f, 0.2f, 0.2f}, r.root);
        r.head = Bone("Head", at + glm::vec3(0.9f, 0, 0), {0.25f, 0.25f, 0.25f}, r.root);
        r.spineJoint = Join<CharacterJoint>(r.spine, r.hips, {-0.225f, 0, 0}, {1, 0, 0});
        r.headJoint = Join<CharacterJoint>(r.head, r.spine, {-0.225f, 0, 0}, {1, 0, 0});
        if (hung) r.hipsJoint = Join<HingeJoint>(r.hips, nullptr, {0, 0, 0}, {0, 0, 1});
        return r;
    }
};
}  // namespace

// Whatever part goes, and in whatever order within the frame, the constraints leave Bullet before
// their bodies (ASan checks the rest), the joints left standing hold on, and a bone whose parent
// went falls free rather than hanging from the world in its place.
TEST_F(PhysicsScene, JointsLeaveCleanlyWhateverGoesFirst) {
    struct Case {
        const char* what;
        void (*go)(Ragdoll& r);
        int constraints;     // left in Bullet, of the three of the hung ragdoll
        bool neckHolds;      // the head's joint is still there, holding
        bool headFallsFree;  // nothing holds the head to the pin any more
    } cases[] = {
        {"nothing", [](Ragdoll&) {}, 3, true, false},
        {"hips object", [](Ragdoll& r) { Object::Destroy(r.hips->gameObject()); }, 1, true, true},
        {"spine object", [](Ragdoll& r) { Object::Destroy(r.spine->gameObject()); }, 1, false, true},
        {"head object", [](Ragdoll& r) { Object::Destroy(r.head->gameObject()); }, 2, false, false},
        {"hips body alone", [](Ragdoll& r) { Object::Destroy(r.hips); }, 1, true, true},
        {"spine joint alone", [](Ragdoll& r) { Object::Destroy(r.spineJoint); }, 2, true, true},
        {"spine body then its joint",
         [](Ragdoll& r) {
             Object::Destroy(r.spine);
             Object::Destroy(r.spineJoint);
         },
         1, false, true},
        {"head joint then the spine object",
         [](Ragdoll& r) {
             Object::Destroy(r.headJoint);
             Object::Destroy(r.spine->gameObject());
         },
         1, false, true},
        {"every bone, parents first",
         [](Ragdoll& r) {
             for (Rigidbody* b : {r.hips, r.spine, r.head}) Object::Destroy(b->gameObject());
         },
         0, false, false},
        {"every bone, children first",
         [](Ragdoll& r) {
             for (Rigidbody* b : {r.head, r.spine, r.hips}) Object::Destroy(b->gameObject());
         },
         0, false, false},
        {"the whole tree", [](Ragdoll& r) { Object::Destroy(r.root); }, 0, false, false},
        {"hips deactivated", [](Ragdoll& r) { r.hips->gameObject()->SetActive(false); }, 1, true, true},
        {"spine body disabled", [](Ragdoll& r) { r.spine->SetEnabled(false); }, 1, false, true},
        {"spine joint disabled", [](Ragdoll& r) { r.spineJoint->SetEnabled(false); }, 2, true, true},
    };
    for (const auto& c : cases) {
        Ragdoll r = Ragdoll::Make({0, 2, 0}, true, true);
        const Ref<Rigidbody> head = r.head;
        const Ref<GameObject> root = r.root;
        Link neck = Link::Of(r.headJoint);
        rt.RunFrames(5, kStep);
        ASSERT_EQ(world->bulletWorld()->getNumConstraints(), 3) << c.what;
        c.go(r);
        rt.Frame(0.0f);  // destroys run at the end of the frame
        rt.RunFrames(30, kStep);
        EXPECT_EQ(world->bulletWorld()->getNumConstraints(), c.constraints) << c.what;
        if (c.neckHolds) {
            EXPECT_LT(neck.Stretch(), 0.03f) << c.what;
        }
        if (head) {
            // Held, the head swings 0.9 from the pin; let go, it has fallen well past that.
            const float fromPin = glm::length(head->transform()->position() - glm::vec3(0, 2, 0));
            if (c.headFallsFree) EXPECT_GT(fromPin, 1.3f) << c.what << ": hangs from nothing";
            else EXPECT_LT(fromPin, 1.0f) << c.what;
        }
        if (root) Object::Destroy(root.get());
        rt.Frame(0.0f);
        EXPECT_EQ(world->jointCount(), 0) << c.what;
        EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 0) << c.what;
    }
}

// A bone brought back joins again; one whose connected body is gone for good never pins itself to
// the world in its place, even when something else happens to it later.
TEST_F(PhysicsScene, JointsWakeWithTheirBodies) {
    Ragdoll r = Ragdoll::Make({0, 2, 0}, true, true);
    rt.Frame(kStep);
    ASSERT_EQ(world->bulletWorld()->getNumConstraints(), 3);
    r.hips->gameObject()->SetActive(false);
    rt.Frame(kStep);
    EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 1);
    r.hips->gameObject()->SetActive(true);
    rt.Frame(kStep);
    EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 3) << "the hips are back";

    Object::Destroy(r.hips->gameObject());
    rt.Frame(kStep);
    r.spine->SetMass(3);  // rebuilds the spine: its broken joint must stay broken
    r.spineJoint->SetAnchor({0, -0.2f, 0});
    rt.RunFrames(10, kStep);
    EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 1);
    EXPECT_LT(r.spine->velocity().y, -1.5f);

    // Named to nothing on purpose: now it does pin the bone to the world.
    r.spineJoint->SetConnectedBody(nullptr);
    rt.RunFrames(10, kStep);
    EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 2);
}

// The world may end before the objects that hold its joints; they leave it quietly after.
TEST(JointWorld, EndingBeforeItsJointsIsClean) {
    Runtime rt;
    auto world = std::make_unique<PhysicsWorld>();
    Ragdoll r = Ragdoll::Make({0, 2, 0});
    for (int i = 0; i < 5; ++i) world->FixedStep(kStep);
    ASSERT_EQ(world->bulletWorld()->getNumConstraints(), 2);
    world.reset();
    Object::Destroy(r.spineJoint);
    r.head->SetEnabled(false);
    rt.Frame(0.0f);
}

// Bones posed before they wake are joined in that pose: the first step, and the free fall after,
// keep every bone's turn against its neighbour.
TEST_F(PhysicsScene, PoseSetBeforeTheBonesWakeIsKept) {
    enum When { BeforeActivation, AfterActivation, WhileKinematic };
    struct Case {
        const char* what;
        When when;
    } cases[] = {
        {"posed while inactive", BeforeActivation},
        {"posed after activation, before the first step", AfterActivation},
        {"posed while kinematic, then woken", WhileKinematic},
    };
    for (const auto& c : cases) {
        Ragdoll r = Ragdoll::Make({0, 5, 0}, c.when != BeforeActivation);
        if (c.when == WhileKinematic) {
            for (Rigidbody* b : {r.hips, r.spine, r.head}) b->SetKinematic(true);
            rt.RunFrames(3, kStep);
            EXPECT_EQ(world->bulletWorld()->getNumConstraints(), 0) << c.what << ": kinematic bones hold nothing";
        }
        // A slumped pose: hips turned, spine bent forward, head dropped to the side.
        r.hips->transform()->SetEulerAngles({0, 35, 0});
        r.spine->transform()->SetPositionAndRotation({0.1f, 6.3f, 0.15f},
                                                     glm::quat(glm::radians(glm::vec3(30, 35, 0))));
        r.head->transform()->SetPositionAndRotation({0.2f, 6.7f, 0.4f}, glm::quat(glm::radians(glm::vec3(40, 35, 25))));
        if (c.when == BeforeActivation) r.root->SetActive(true);
        if (c.when == WhileKinematic)
            for (Rigidbody* b : {r.hips, r.spine, r.head}) b->SetKinematic(false);
        const glm::quat hips = r.hips->transform()->rotation(), spine = r.spine->transform()->rotation(),
                        head = r.head->transform()->rotation();
        const glm::vec3 spineAt = r.spine->transform()->position();
        Link waist = Link::Of(r.spineJoint), neck = Link::Of(r.headJoint);

        rt.Frame(kStep);
        ASSERT_EQ(world->bulletWorld()->getNumConstraints(), 2) << c.what;
        EXPECT_LT(AngleBetween(r.spine->transform()->rotation(), spine), 0.05f) << c.what << ": first step";
        EXPECT_LT(AngleBetween(r.head->transform()->rotation(), head), 0.05f) << c.what << ": first step";
        EXPECT_NEAR(r.spine->transform()->position().x, spineAt.x, 1e-4f) << c.what;
        EXPECT_NEAR(r.spine->transform()->position().z, spineAt.z, 1e-4f) << c.what;
        rt.RunFrames(25, kStep);  // half a second of falling
        EXPECT_LT(AngleBetween(r.hips->transform()->rotation(), hips), 0.1f) << c.what;
        EXPECT_LT(AngleBetween(r.spine->transform()->rotation(), spine), 0.1f) << c.what;
        EXPECT_LT(AngleBetween(r.head->transform()->rotation(), head), 0.1f) << c.what;
        EXPECT_LT(waist.Stretch(), 1e-3f) << c.what;
        EXPECT_LT(neck.Stretch(), 1e-3f) << c.what;
        EXPECT_LT(r.spine->transform()->position().y, spineAt.y - 1.0f) << c.what << ": falling";
        Object::Destroy(r.root);
        rt.Frame(0.0f);
    }
}

// Joined bones overlap at the joint: by default Bullet never makes contacts between them.
TEST_F(PhysicsScene, JoinedBodiesCollideOnlyWhenAsked) {
    for (bool collide : {false, true}) {
        Rigidbody* a = Bone("A", {0, 1, 0}, {1, 1, 1});
        Rigidbody* b = Bone("B", {0.8f, 1, 0}, {1, 1, 1});
        for (Rigidbody* rb : {a, b}) rb->SetUseGravity(false);
        auto* j = Join<CharacterJoint>(b, a, {-0.4f, 0, 0}, {1, 0, 0});
        j->SetEnableCollision(collide);
        rt.RunFrames(3, kStep);
        EXPECT_EQ(ContactsBetween(world->bulletWorld()) > 0, collide) << collide;
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        rt.Frame(0.0f);
    }
}

// Values that make no sense are refused with a warning and the old ones kept.
TEST_F(PhysicsScene, JointSettersRefuseNonsense) {
    Rigidbody* rb = Bone("Bone", {0, 1, 0}, {1, 1, 1});
    auto* cj = rb->gameObject()->AddComponent<CharacterJoint>();
    auto* hj = rb->gameObject()->AddComponent<HingeJoint>();
    LogCapture log;
    const float nan = std::nanf("");
    cj->SetAxis({0, 0, 0});
    cj->SetAxis({nan, 1, 0});
    cj->SetSwingAxis({0, 0, 0});
    cj->SetAnchor({1, INFINITY, 0});
    cj->SetTwistLimit(nan);
    hj->SetLimits(-20, nan);
    EXPECT_EQ(cj->axis(), glm::vec3(1, 0, 0));
    EXPECT_EQ(cj->swingAxis(), glm::vec3(0, 1, 0));
    EXPECT_EQ(cj->anchor(), glm::vec3(0, 0, 0));
    EXPECT_EQ(cj->twistLimit(), 20.0f);
    EXPECT_EQ(hj->lowerLimit(), 0.0f);
    EXPECT_EQ(log.Count("Joint on Bone"), 6);

    cj->SetAxis({0, 3, 0});
    EXPECT_EQ(cj->axis(), glm::vec3(0, 1, 0)) << "made unit";
    cj->SetSwing1Limit(400);
    EXPECT_EQ(cj->swing1Limit(), 180.0f);
    hj->SetLimits(50, 10);
    EXPECT_EQ(hj->lowerLimit(), 10.0f) << "never above the upper";
    EXPECT_EQ(hj->upperLimit(), 10.0f);
}
