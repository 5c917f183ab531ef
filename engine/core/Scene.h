/*
 * Keeps a scene's name, index and owned root objects; the public side only reads them, while the
 * friend classes make the changes.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLoaded() const { return _live; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(_roots.size()); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string _name;
    int _buildIndex;
    // False until a friend sets it, so a newly built scene reports as not loaded.
    bool _live = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
