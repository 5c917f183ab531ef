#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::di {

class Container;

// Returned by Bind so a binding can be marked single.
class BindingHandle {
public:
    // A single binding must be the only one of its type in its container: marking fails (and
    // the binding is dropped, with an error) when another exists.
    BindingHandle& AsSingle();

private:
    friend class Container;
    BindingHandle(Container* c, std::type_index type, std::uint64_t id) : _container(c), _type(type), _id(id) {}
    Container* _container;
    std::type_index _type;
    std::uint64_t _id;
};

// Instance bindings by contract type. Resolve looks in this container first, then its parent's,
// and so on up to the project-wide container. Instances bound by raw pointer are not owned.
class Container {
public:
    explicit Container(std::shared_ptr<Container> parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The project-wide container, made on first request.
    static Container& Project();
    static std::shared_ptr<Container> ProjectShared();
    // Drops the project-wide container (tests; the next request makes a new one).
    static void ResetProject();

    Container* parent() const { return _parent.get(); }
    const std::shared_ptr<Container>& parentShared() const { return _parent; }

    template <class T>
    BindingHandle Bind(std::shared_ptr<T> instance) {
        return AddBinding(typeid(T), std::shared_ptr<void>(std::move(instance)), TypeName<T>());
    }
    template <class T>
    BindingHandle Bind(T* instance) {
        return AddBinding(typeid(T), std::shared_ptr<void>(std::shared_ptr<void>(), instance), TypeName<T>());
    }

    // The instance bound to T here or in an ancestor; null and an error naming T when none is.
    template <class T>
    T* Resolve() const {
        return static_cast<T*>(Find(typeid(T), TypeName<T>(), true));
    }
    // Same, without the error.
    template <class T>
    T* TryResolve() const {
        return static_cast<T*>(Find(typeid(T), TypeName<T>(), false));
    }
    template <class T>
    bool HasBinding(bool includeParents = true) const {
        return Has(typeid(T), includeParents);
    }
    template <class T>
    void Unbind() {
        RemoveAll(typeid(T));
    }

    template <class T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }
    static std::string Demangle(const char* mangled);

private:
    friend class BindingHandle;
    struct Binding {
        std::uint64_t id;
        std::shared_ptr<void> instance;
        bool single = false;
    };
    struct Entry {
        std::string typeName;
        std::vector<Binding> bindings;
    };

    BindingHandle AddBinding(std::type_index type, std::shared_ptr<void> instance, std::string typeName);
    void MarkSingle(std::type_index type, std::uint64_t id);
    void* Find(std::type_index type, const std::string& typeName, bool logMissing) const;
    bool Has(std::type_index type, bool includeParents) const;
    void RemoveAll(std::type_index type);

    std::shared_ptr<Container> _parent;
    std::map<std::type_index, Entry> _entries;
    std::uint64_t _nextId = 1;
};

}  // namespace engine::di
