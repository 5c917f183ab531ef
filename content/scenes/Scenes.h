/*
 * Declares the scene builders, each given the scene by reference.
 */
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildInitialScene(engine::Scene& scene);
void BuildEmptyScene(engine::Scene& scene);
void BuildLevel1(engine::Scene& scene);
void BuildLevel2(engine::Scene& scene);

}  // namespace content
