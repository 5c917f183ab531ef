/*
 * Covers the screen across scene changes by surviving them, and fades through a coroutine whose
 * handle Show and Hide use to stop a fade already running.
 */
#include "game/architecture/LoadingCurtain.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase::Infrastructure {

void LoadingCurtain::Awake() { DontDestroyOnLoad(gameObject()); }

void LoadingCurtain::Show() {
    if (_fade) StopCoroutine(_fade);
    _fade = {};
    gameObject()->SetActive(true);
    if (Curtain) Curtain->alpha = 1.0f;
}

void LoadingCurtain::Hide() {
    if (_fade) StopCoroutine(_fade);
    _fade = StartCoroutine(DoFadeIn());
}

engine::Routine LoadingCurtain::DoFadeIn() {
    while (Curtain && Curtain->alpha > 0.0f) {
        // From 1.0 this takes 34 steps, about 1.02 s; the last one ends slightly below zero.
        Curtain->alpha -= 0.03f;
        co_await engine::WaitForSeconds(0.03f);
    }
    _fade = {};
    OnHide.Raise();
    gameObject()->SetActive(false);
}

}  // namespace CodeBase::Infrastructure
