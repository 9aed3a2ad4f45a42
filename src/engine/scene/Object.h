#pragma once

#include <concepts>

#include <memory>
#include <string>
#include <utility>

#include "base/Shared.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Ref.h"

/// What the engine knows of a class of object: how to make one, and which fields it has.
struct ObjectType {
    /// The type of `T`, whose fields are those of its own `Describe` or of the one that it inherits.
    template <class T>
    static const ObjectType& Of();

    /// The registered type of that name, or null.
    static const ObjectType* Find(const std::string& name);
    static bool Register(const ObjectType& type);

    std::string GetName() const;

    const std::type_info& id;
    std::shared_ptr<Object> (*create)();

    /// The described part of an object, and its table. Null for a class that describes nothing.
    void* (*described_part)(Object&) = nullptr;
    const FieldTable& (*fields)() = nullptr;
};

/// The base of all that the engine owns and a `Ref` can hold: scene objects, components and assets.
class Object : public Shared {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// A component goes by the name of its scene object.
    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    /// Above 0, and never given out twice in a game. It counts the objects that the game has made, so a game made
    /// again in the same process gives each of its objects the number that it had the first time.
    int GetInstanceId() const { return m_instance_id; }

    const ObjectType& GetType() const { return *m_type; }

    /// The described field at `path` ("SPEED", "color.a"); empty if there is none.
    FieldRef FindField(std::string_view path);

    /// The described method of that name; empty if there is none.
    MethodRef FindMethod(std::string_view name);

    /// False once it is destroyed. Its memory lasts at least to the end of that frame.
    bool IsAlive() const final { return m_handle.Resolve() == this; }

    /// A blueprint, a copy or a clip has written to described fields, past any setter.
    virtual void OnFieldsChanged() {}

protected:
    /// The object is being destroyed; references to it still work. A component hears it only if it heard `OnCreate`.
    virtual void OnDeleted() {}

    bool IsBeingDestroyed() const { return m_being_destroyed; }

private:
    friend struct ObjectHandle;
    friend class ObjectTable;
    friend void DestroyImmediate(Ref<Object> object);

    /// Runs the hooks of destruction and gives up what the object is a part of.
    virtual void Dismantle() { OnDeleted(); }

    std::string m_name;
    const ObjectType* m_type = nullptr;
    ObjectHandle m_handle;
    int m_instance_id = 0;
    bool m_being_destroyed = false;
};

/// Destroys the object at the end of this frame, or of the frame in which `delay` seconds of game time have passed.
/// A scene object takes its children and components along. Null and asking twice are harmless.
void Destroy(Ref<Object> object, float delay = 0);

/// A flag where the delay goes would quietly wait a second; there is no flag to give.
template <class Flag>
    requires std::same_as<Flag, bool>
void Destroy(Ref<Object> object, Flag) = delete;

void DestroyImmediate(Ref<Object> object);

/// How many objects exist, for finding leaks.
int CountObjects();

namespace detail {

Ref<Object> CreateObject(const ObjectType& type);
Ref<Object> CloneObject(Ref<Object> original);

} // namespace detail

/// A deep copy named "...(Clone)". A scene object, live or blueprint, is copied with all below it to the scene's root,
/// and references inside that tree point into the copy; assets are shared. For a component, its scene object is copied.
/// Null gives null.
template <class T>
Ref<T> Clone(Ref<T> original) {
    return Ref<T>(detail::CloneObject(original).GetHandle());
}

/// Lets blueprints and data assets name the class `T`. It stands at namespace scope in the class's source file.
#define REGISTER_TYPE(T) REGISTER_TYPE_ON_LINE(T, __LINE__)
#define REGISTER_TYPE_ON_LINE(T, line) REGISTER_TYPE_AS(T, line)
#define REGISTER_TYPE_AS(T, line) \
    [[maybe_unused]] static const bool IS_REGISTERED_##line = ObjectType::Register(ObjectType::Of<T>())

template <class T>
const ObjectType& ObjectType::Of() {
    static const ObjectType TYPE = [] {
        ObjectType type{typeid(T),
                        [] { return std::shared_ptr<Object>(std::unique_ptr<Object>(std::make_unique<T>())); }};
        if constexpr (Describable<T>) {
            type.described_part = [](Object& object) -> void* {
                return static_cast<DescribedClass<T>*>(static_cast<T*>(&object));
            };
            type.fields = &FieldTable::Of<DescribedClass<T>>;
        }
        return type;
    }();
    return TYPE;
}
