#include "content/scenes/LevelScenery.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/LevelScene.h"
#include "content/scenes/SceneryParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/architecture/GameLayers.h"
#include "game/ui/LookAtCamera.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;
using namespace scenery;

namespace {

constexpr float kEdgeMargin = 0.5f;  // ground left outside the wall
constexpr float kEdgeWallThickness = 0.6f;
constexpr float kEdgeWallHeight = 3.0f;
constexpr float kEdgeBoundHeight = 40.0f;
constexpr float kEdgeKerbWidth = 1.6f;
constexpr float kEdgeKerbHeight = 0.15f;

// A box that stops the player, the zombies and the bullets, cut out of the navmesh.
GameObject* Solid(const char* name, engine::Transform* parent, const glm::vec4& color, const glm::vec3& position,
                  const glm::vec3& size, float yaw = 0.0f) {
    // The yaw turns the box about the vertical axis only, so a solid box stays upright in its
    // parent's space.
    auto* g = Shape(name, parent, PrimitiveType::Cube, color, position, size, {0.0f, yaw, 0.0f});
    // The layer goes on this object alone. Children added later with Shape, such as windows and
    // roofs, do not get it from here.
    g->SetLayer(CodeBase::Infrastructure::GameLayers::Obstacle);
    g->AddComponent<engine::BoxCollider>();  // unit box, scaled with its object
    return g;
}

// Scales the colour and leaves alpha as it is, so a factor below 1 darkens without making the part
// transparent.
glm::vec4 Shade(const glm::vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The render settings are static members, so the ambient light and fog set here are not tied to
// the sun object and stay until something sets them again. Linear fog grows evenly between its two
// distances: nothing up to 35 units, half at 87.5, full from 140.
void Lighting() {
    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun->AddComponent<engine::Light>()->intensity = 1.05f;
    engine::RenderSettings::ambientLight = {0.42f, 0.44f, 0.50f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = {0.60f, 0.68f, 0.78f};
    engine::RenderSettings::fogStartDistance = 35.0f;
    engine::RenderSettings::fogEndDistance = 140.0f;
}

void GroundAndRoads(const LevelLayout& layout) {
    auto* root = GameObject::Create("Streets");
    auto* t = root->transform();
    const float tiles = layout.groundSize / 10.0f;  // the plane mesh is 10 x 10
    Shape("Grass", t, PrimitiveType::Plane, kGrass, {0.0f, 0.0f, 0.0f}, {tiles, 1.0f, tiles});
    for (const RoadStrip& r : layout.roads) {
        // Two unit vectors stand for the strip's own directions, so the code below is written once
        // for both orientations. For a road along z, size(40, 10, 0.01) gives (10, 0.01, 40);
        // along x it gives (40, 0.01, 10).
        const glm::vec3 along = r.alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        const glm::vec3 across = r.alongX ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        auto size = [&](float lengthwise, float crosswise, float height) {
            return along * lengthwise + across * crosswise + glm::vec3(0, height, 0);
        };
        // Pavements a little wider than the road on either side, then the asphalt over them.
        Shape("Pavement", t, PrimitiveType::Cube, kPavement, r.center + glm::vec3(0, 0.005f, 0),
              size(r.length, r.width + 8.0f, 0.01f));
        // The layers are stacked by tiny steps so that their top faces never coincide and flicker:
        // above the strip's centre the pavement ends at 0.01, the asphalt at 0.017 and the line at
        // 0.025. Keep that order when changing a height or a thickness.
        Shape("Road", t, PrimitiveType::Cube, kAsphalt, r.center + glm::vec3(0, 0.012f, 0),
              size(r.length, r.width, 0.01f));
        // Dashes 3 long every 8 units, the first centred 4 units in from the end. A road of length
        // 40 gets five, at -16, -8, 0, 8 and 16.
        for (float s = -r.length / 2 + 4.0f; s < r.length / 2; s += 8.0f)
            Shape("RoadLine", t, PrimitiveType::Cube, kLine, r.center + along * s + glm::vec3(0, 0.02f, 0),
                  size(3.0f, 0.25f, 0.01f));
    }
}

// A block with dark bands of windows on every floor and a flat roof.
void Buildings(const LevelLayout& layout) {
    auto* root = GameObject::Create("Buildings");
    for (const StreetBlock& b : layout.buildings) {
        auto* building = Solid("Building", root->transform(), b.color, b.center, b.size, b.yaw);
        auto* t = building->transform();
        // Children live in the unit box's space: one unit is the whole building.
        const float floor = 3.5f / b.size.y;
        // Storeys are 3.5 units high whatever the building's size. At a height of 14 a floor is
        // 0.25 of the box, so the bands sit at -0.3625, -0.1125, 0.1375 and 0.3875, and the upper
        // limit of 0.425 keeps a band from running into the roof. Dividing 0.06 by the size
        // cancels the parent's scale, so the glass stands out 0.03 units on each side of any
        // building.
        for (float y = -0.5f + floor * 0.55f; y < 0.5f - floor * 0.3f; y += floor)
            Shape("Windows", t, PrimitiveType::Cube, kGlass, {0.0f, y, 0.0f},
                  {1.0f + 0.06f / b.size.x, floor * 0.4f, 1.0f + 0.06f / b.size.z});
        // Sized the same way: 0.3 units thick and 0.15 over each wall. It is centred on the top
        // face, so half of its thickness is sunk into the block.
        Shape("Roof", t, PrimitiveType::Cube, glm::mix(b.color, kRoof, 0.6f), {0.0f, 0.5f, 0.0f},
              {1.0f + 0.3f / b.size.x, 0.3f / b.size.y, 1.0f + 0.3f / b.size.z});
    }
}

// A car of boxes: body and cabin are solid; windows and wheels are only seen.
void Wrecks(const LevelLayout& layout) {
    auto* root = GameObject::Create("Wrecks");
    for (const Wreck& w : layout.wrecks) {
        auto* car = GameObject::Create("Wreck", root->transform());
        // The car object itself is never scaled, so the parts below are given in plain units from
        // its ground point and follow its yaw.
        car->transform()->SetPosition(w.position);
        car->transform()->SetEulerAngles({0.0f, w.yaw, 0.0f});
        auto* t = car->transform();
        // The body spans heights 0.25 to 1.05 and the cabin 1.05 to 1.65, so the cabin rests
        // exactly on the body. Moving one means moving the other.
        Solid("CarBody", t, w.color, {0.0f, 0.65f, 0.0f}, {1.9f, 0.8f, 4.3f});
        Solid("Cabin", t, Shade(w.color, 0.85f), {0.0f, 1.35f, -0.2f}, {1.7f, 0.6f, 2.2f});
        for (float side : {-1.0f, 1.0f})
            Shape("CarWindows", t, PrimitiveType::Cube, kGlass, {side * 0.86f, 1.38f, -0.2f}, {0.02f, 0.4f, 1.9f});
        // The tyres are rolled 90 degrees about z so that the cylinder's axis lies across the car.
        for (float side : {-1.0f, 1.0f})
            for (float z : {-1.4f, 1.4f})
                Shape("Tyre", t, PrimitiveType::Cylinder, kTyre, {side * 0.9f, 0.35f, z}, {0.7f, 0.12f, 0.7f},
                      {0.0f, 0.0f, 90.0f});
    }
}

void Barricades(const LevelLayout& layout) {
    auto* root = GameObject::Create("Barricades");
    for (const StreetBlock& b : layout.barricades)
        Solid("Barricade", root->transform(), b.color, b.center, b.size, b.yaw);
}

// Dark lids where the zombies climb out of the sewers.
void Manholes(const LevelLayout& layout) {
    // Only x and z of a spawn point are used, so the lid lies at ground level whatever the point's
    // height. Being a Shape, it does not block whoever comes out there.
    auto* root = GameObject::Create("Manholes");
    for (const glm::vec3& p : layout.spawnPoints)
        Shape("Manhole", root->transform(), PrimitiveType::Cylinder, kManhole, {p.x, 0.03f, p.z}, {1.4f, 0.01f, 1.4f});
}

// The street's edge: a wall too high to jump, whose collider goes on far above it, higher than a
// launcher shell fired straight up climbs, so nothing thrown or fired leaves over it; and a kerb
// along its foot, which the mesh leaves out, so a zombie stands far enough from the wall that the
// loot it drops (scattered up to 1.5 units) lands on this side of it.
void EdgeWalls(const LevelLayout& layout) {
    auto* root = GameObject::Create("Edges");
    const float outer = layout.groundSize / 2 - kEdgeMargin;
    const float mid = outer - kEdgeWallThickness / 2;
    const float kerbMid = outer - kEdgeWallThickness - kEdgeKerbWidth / 2;
    const float length = 2 * outer;
    for (int i = 0; i < 4; ++i) {
        const bool alongX = i < 2;
        const float sign = i % 2 ? 1.0f : -1.0f;
        const auto at = [&](float across, float y) {
            return alongX ? glm::vec3(0.0f, y, sign * across) : glm::vec3(sign * across, y, 0.0f);
        };
        const auto size = [&](float along, float thickness, float height) {
            return alongX ? glm::vec3(along, height, thickness) : glm::vec3(thickness, height, along);
        };
        auto* wall = GameObject::Create("EdgeWall", root->transform());
        wall->SetLayer(CodeBase::Infrastructure::GameLayers::Obstacle);
        wall->transform()->SetPosition(at(mid, 0.0f));
        auto* bound = wall->AddComponent<engine::BoxCollider>();
        bound->SetSize(size(length, kEdgeWallThickness, kEdgeBoundHeight));
        bound->SetCenter({0.0f, kEdgeBoundHeight / 2, 0.0f});
        Shape("Wall", wall->transform(), PrimitiveType::Cube, kFence, {0.0f, kEdgeWallHeight / 2, 0.0f},
              size(length, kEdgeWallThickness, kEdgeWallHeight));
        Shape("Coping", wall->transform(), PrimitiveType::Cube, Shade(kFence, 0.8f),
              {0.0f, kEdgeWallHeight + 0.05f, 0.0f}, size(length, kEdgeWallThickness + 0.1f, 0.1f));
        // The kerbs along x run into the corners; those along z stop at them.
        const float kerbLength = 2 * (outer - kEdgeWallThickness) - (alongX ? 0.0f : 2 * kEdgeKerbWidth);
        Solid("Kerb", root->transform(), kPavement, at(kerbMid, kEdgeKerbHeight / 2),
              size(kerbLength, kEdgeKerbWidth, kEdgeKerbHeight));
    }
}

}  // namespace

void AddScenery(const LevelLayout& layout) {
    Lighting();
    GroundAndRoads(layout);
    Buildings(layout);
    Wrecks(layout);
    Barricades(layout);
    Manholes(layout);
    EdgeWalls(layout);
}

void AddBusModel(engine::Transform* body) {
    auto* model = GameObject::Create("BusModel", body);
    // Brings the model's origin down from the body's centre to the ground, so the heights below
    // count from the road. The sizes hold only while the body is not scaled.
    model->transform()->SetLocalPosition({0.0f, -1.5f, 0.0f});
    auto* t = model->transform();
    // The hull reaches 1.5 to each side and 4.5 to each end. The glass is centred 0.01 beyond
    // those faces, or it would vanish inside the hull. The windscreen and bumper make -z the
    // front. No part has a collider, so stopping things is left to the body.
    Shape("Hull", t, PrimitiveType::Cube, kBusYellow, {0.0f, 1.75f, 0.0f}, {3.0f, 2.5f, 9.0f});
    Shape("Roof", t, PrimitiveType::Cube, kBusYellow, {0.0f, 3.05f, 0.0f}, {2.8f, 0.15f, 8.8f});
    for (float side : {-1.0f, 1.0f})
        Shape("Windows", t, PrimitiveType::Cube, kGlass, {side * 1.51f, 2.35f, 0.3f}, {0.02f, 0.8f, 7.6f});
    Shape("Windscreen", t, PrimitiveType::Cube, kGlass, {0.0f, 2.3f, -4.51f}, {2.6f, 1.0f, 0.02f});
    Shape("Bumper", t, PrimitiveType::Cube, kTyre, {0.0f, 0.6f, -4.55f}, {3.0f, 0.3f, 0.15f});
    for (float side : {-1.0f, 1.0f})
        for (float z : {-3.0f, 3.0f})
            Shape("Wheel", t, PrimitiveType::Cylinder, kTyre, {side * 1.45f, 0.5f, z}, {1.0f, 0.2f, 1.0f},
                  {0.0f, 0.0f, 90.0f});
}

void AddSavePad(engine::Transform* zone, const glm::vec3& size) {
    const float floor = -size.y / 2;
    Shape("SavePad", zone, PrimitiveType::Cube, kSavePad, {0.0f, floor + 0.02f, 0.0f},
          {size.x - 0.2f, 0.02f, size.z - 0.2f});
    // A light frame round the pad's edge, so it reads as a marked place and not a puddle.
    for (float side : {-1.0f, 1.0f}) {
        Shape("PadFrame", zone, PrimitiveType::Cube, kSavePadFrame, {side * (size.x / 2 - 0.1f), floor + 0.03f, 0.0f},
              {0.2f, 0.02f, size.z});
        Shape("PadFrame", zone, PrimitiveType::Cube, kSavePadFrame, {0.0f, floor + 0.03f, side * (size.z / 2 - 0.1f)},
              {size.x, 0.02f, 0.2f});
    }
    // The label over the pad turns to the camera, as the bus's bar does: readable from any side.
    auto* holder = GameObject::Create("SaveLabel", zone);
    holder->transform()->SetLocalPosition({0.0f, floor + 2.4f, 0.0f});
    holder->AddComponent<CodeBase::UI::LookAtCamera>();
    engine::Text* text = WorldLabel("Canvas", holder->transform(), glm::vec3(0.0f), {200.0f, 70.0f}, 0.01f, 60.0f);
    // The holder's forward faces the camera; turned round, the text reads the right way.
    text->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    text->text = kSavePadLabel;
    text->color = kSavePadFrame;
}

// With the zone's centre 1.5 above the ground the mat fills heights 0.01 to 0.03, just clear of
// the ground plane.
void AddShopMat(engine::Transform* zone) {
    Shape("ShopMat", zone, PrimitiveType::Cube, kShopMat, {0.0f, -1.48f, 0.0f}, {2.6f, 0.02f, 5.4f});
}

}  // namespace content
