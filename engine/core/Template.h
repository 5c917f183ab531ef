#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A reference to an object template registered by path (what an editor calls a prefab).
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string path) : _path(std::move(path)) {}
    Template(const char* path) : _path(path) {}

    const std::string& path() const { return _path; }
    bool empty() const { return _path.empty(); }
    bool operator==(const Template&) const = default;

    // Registers the builder that fills a new root object; a second registration replaces the first.
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);

private:
    std::string _path;
};

}  // namespace engine
