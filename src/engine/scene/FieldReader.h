#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"

class Json;
class SceneObject;

/// Content that cannot be loaded. The message names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds the asset that a {"$asset": path} reference names, or gives null.
using AssetResolver = std::function<Ref<Object>(const std::string& path)>;

/// The state of loading one file's fields: where in it we are, and what its references can reach.
class FieldReader {
public:
    /// Adds a step to the place that errors name, while it lives.
    class Scope {
    public:
        Scope(FieldReader& reader, std::string step);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        FieldReader& m_reader;
    };

    FieldReader(std::string file, AssetResolver resolve_asset);

    /// The blueprint that {"$node": ...} references start from.
    void SetRoot(Ref<SceneObject> root) { m_root = root; }

    /// Throws a ContentError that names the current place.
    [[noreturn]] void Fail(std::string_view problem) const;

    const std::vector<Json>& ExpectList(const Json& json) const;

    /// The object that `json` refers to if it `fits`, else the first of its components that does.
    Ref<Object> ReadReference(const Json& json, const std::type_info& wanted, bool (*fits)(const Object&)) const;

private:
    Ref<Object> FindTarget(const Json& json) const;
    Ref<SceneObject> FindNode(const Json& path) const;

    std::string m_file;
    AssetResolver m_resolve_asset;
    Ref<SceneObject> m_root;
    std::vector<std::string> m_place;
};
