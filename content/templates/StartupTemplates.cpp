/*
 * Registers the three objects the program starts with, each as a function under its content path.
 * Such a function receives an empty root, adds the components and then links them through their
 * fields. The bootstrapper refers to the curtain and the audio service by the same path constants
 * they are registered under.
 */
#include "content/ContentPaths.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/architecture/AudioService.h"
#include "game/architecture/GameBootstrapper.h"
#include "game/architecture/LoadingCurtain.h"

namespace content {

using engine::GameObject;

namespace {

void Bootstrapper(GameObject& root) {
    auto* bootstrapper = root.AddComponent<CodeBase::Infrastructure::GameBootstrapper>();
    // These are paths and not objects, so the bootstrapper's template builds neither of the two
    // itself.
    bootstrapper->CurtainPrefab = ContentPaths::Curtain;
    bootstrapper->AudioService = ContentPaths::Audio;
}

// A full-screen black cover above every other canvas, faded through its canvas group.
void Curtain(GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortOrder = 1000;
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The cover is a child of the object with the group, which is how the group's fading reaches
    // it.
    auto* cover = GameObject::Create("Cover", root.transform());
    cover->AddComponent<engine::RectTransform>()->Stretch();
    cover->AddComponent<engine::Image>()->color = {0.02f, 0.02f, 0.03f, 1.0f};
    root.AddComponent<CodeBase::Infrastructure::LoadingCurtain>()->Curtain = group;
}

// The three sources come first on the object, so they are live when the service starts the music.
void Audio(GameObject& root) {
    // All three sources have the same type, so the service is told below which is which. Playing
    // on awake is off for each, which keeps them silent until they are asked to play.
    auto* music = root.AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.4f);
    music->SetPlayOnAwake(false);
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetPlayOnAwake(false);
    auto* steps = root.AddComponent<engine::AudioSource>();
    steps->SetVolume(0.6f);
    steps->SetPlayOnAwake(false);
    auto* service = root.AddComponent<CodeBase::Infrastructure::AudioService>();
    // Filled in after the component is added, so its constructor cannot rely on them.
    service->_musicASource = music;
    service->_soundASource = sound;
    service->_stepASource = steps;
}

}  // namespace

void RegisterStartupTemplates() {
    engine::Template::Register(ContentPaths::Bootstrapper, Bootstrapper);
    engine::Template::Register(ContentPaths::Curtain, Curtain);
    engine::Template::Register(ContentPaths::Audio, Audio);
}

}  // namespace content
