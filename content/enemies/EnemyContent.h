#pragma once
#include <memory>
#include <string>

#include "game/data/ZombieType.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace content::enemies {

constexpr const char* kBloodSplat = "Enemies/BloodSplat";
constexpr const char* kGoldPickup = "Loot/Gold";
constexpr const char* kSparePartsPickup = "Loot/SpareParts";
// The records the pickups give, as the resource static data stores them.
constexpr const char* kGoldRecord = "StaticData/ResourcesStaticData/Gold";
constexpr const char* kSparePartsRecord = "StaticData/ResourcesStaticData/SpareParts";

// The template path of a zombie type, as its enemy record names it: "Enemies/" and the type's name.
std::string ZombiePath(CodeBase::Enemy::ZombieType type);

// A zombie of `type`: a body of primitives on a named skeleton under "Hips", with its navigation
// agent, animator, health and bar, attack, chase logic, loot and ragdoll spawner.
void BuildZombie(engine::GameObject& root, CodeBase::Enemy::ZombieType type);
// The ragdoll of the type's family ("Enemies/Ragdoll/" and "Plain", "Soldier", "Builder" or
// "Fireman"): the zombie's body and bone names, a body and a collider per bone, joined bone to bone.
std::string RagdollPath(CodeBase::Enemy::ZombieType type);
// Registers the four ragdoll templates.
void RegisterRagdollTemplates();
// Shared by every zombie of a run and kept by its runtime (made anew when no runtime runs): idle,
// walk (arms swinging) and attack (hit event, end event).
std::shared_ptr<const engine::AnimatorController> ZombieController();

void BuildBloodSplat(engine::GameObject& root);
void BuildGoldPickup(engine::GameObject& root);
void BuildSparePartsPickup(engine::GameObject& root);

// Registers the two pickup templates.
void RegisterLootTemplates();

}  // namespace content::enemies
