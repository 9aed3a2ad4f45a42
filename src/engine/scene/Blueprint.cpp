/*
 * Turns JSON into blueprint trees and data assets, and destroys the half-built result if a step
 * throws. A blueprint takes three passes: BuildNode creates the nodes and their components,
 * ReadComponent fills in the fields, and then OnFieldsChanged runs on each component. Between the
 * passes m_components holds each component with a pointer to its JSON, so the document must stay
 * in place during the load. A data asset is a single object and goes through OnLoaded before
 * OnFieldsChanged.
 */
#include "engine/scene/Blueprint.h"

#include <array>

#include "engine/scene/Fields.h"

namespace {

/// Destroys what was built unless the load gets to its end.
class Unfinished {
public:
    explicit Unfinished(Ref<Object> object) : m_object(object) {}
    // A copy would destroy the same object a second time.
    Unfinished(const Unfinished&) = delete;
    Unfinished& operator=(const Unfinished&) = delete;
    ~Unfinished() { DestroyImmediate(m_object); }

    // Lets go of the object, so the destructor no longer reaches it. Call it after the last step
    // that can throw.
    void Finish() { m_object = nullptr; }

private:
    Ref<Object> m_object;
};

template <class Value>
Value Read(const Json& json, FieldReader& reader) {
    Value value{};
    FIELD_TYPE<Value>.Read(&value, json, reader);
    return value;
}

// `kind` only words the errors, as in "a component needs a type". Fail doesn't return, so both
// pointers are set where they are dereferenced.
const ObjectType& ReadType(const Json& json, FieldReader& reader, std::string_view kind) {
    const Json* name = json.Find("type");
    if (!name || !name->IsString()) reader.Fail("a " + std::string(kind) + " needs a type");
    const ObjectType* type = ObjectType::Find(name->AsString());
    if (!type) reader.Fail("unknown " + std::string(kind) + " " + name->AsString());
    return *type;
}

// `reserved` lists the keys that the caller deals with itself, such as "type".
void ReadFields(Object& object, const Json& json, FieldReader& reader, std::span<const std::string_view> reserved) {
    static const FieldTable NO_FIELDS;
    const ObjectType& type = object.GetType();
    const FieldReader::Scope scope(reader, type.GetName());
    if (type.fields) {
        type.fields().Read(type.described_part(object), json, reader, reserved);
    } else {
        // A type that describes no fields still has its JSON read, against an empty table, which
        // needs no object.
        NO_FIELDS.Read(nullptr, json, reader, reserved);
    }
}

// Takes a layer's name or its number. Both go through the same range check, so -1 is refused like
// any other layer outside 0 to COUNT - 1.
int ReadLayer(const Json& json, FieldReader& reader) {
    const int layer = json.IsString() ? Layer::FromName(json.AsString()) : Read<int>(json, reader);
    if (layer < 0 || layer >= Layer::COUNT) reader.Fail("unknown layer " + json.Dump());
    return layer;
}

/// Builds the whole tree first and reads the fields afterwards, since references point forwards as well as back.
class BlueprintLoader {
public:
    BlueprintLoader(const std::string& file, const AssetResolver& resolve_asset) : m_reader(file, resolve_asset) {}

    Ref<SceneObject> Load(const Json& json) {
        const Ref<SceneObject> root = SceneObject::CreateBlueprint({});
        // Stands directly after the creation of the root, so that a failure in any later step
        // takes the whole tree with it.
        Unfinished unfinished(root);
        // References are resolved from here, and by the time fields are read the tree below it is
        // complete.
        m_reader.SetRoot(root);
        BuildNode(*root, json);
        for (const auto& [component, source] : m_components) ReadComponent(*component, *source);
        // A loop of its own, so that every component of the blueprint has its values before the
        // first one is told of them.
        for (const auto& [component, source] : m_components) component->OnFieldsChanged();
        unfinished.Finish();
        return root;
    }

private:
    void BuildNode(SceneObject& object, const Json& json) {
        if (!json.IsObject()) m_reader.Fail("expected a node");
        // The name comes before the other keys, wherever it stands in the JSON, because the error
        // places below are made from the object's path.
        if (const Json* name = json.Find("name")) object.SetName(Read<std::string>(*name, m_reader));

        for (const auto& [key, value] : json.Members()) {
            if (key == "name" || key == "children") continue;
            // For the node "Banner" and the key "layer" the place reads "Banner.layer".
            const FieldReader::Scope scope(m_reader, object.GetPath() + "." + key);
            if (key == "active") {
                object.SetActive(Read<bool>(value, m_reader));
            } else if (key == "layer") {
                object.SetLayer(ReadLayer(value, m_reader));
            } else if (key == "tag") {
                object.SetTag(Read<std::string>(value, m_reader));
            } else if (key == "components") {
                for (const Json& component : m_reader.ExpectList(value)) AddComponent(object, component);
            } else {
                m_reader.Fail("unknown field");
            }
        }

        // Last, so that they start on this node's layer.
        if (const Json* children = json.Find("children")) {
            // Outside the loop above, so no scope of this node is open and a child's errors name
            // only its own path.
            for (const Json& child : m_reader.ExpectList(*children)) BuildNode(*object.CreateChild({}), child);
        }
    }

    void AddComponent(SceneObject& object, const Json& json) {
        try {
            // Only notes where the component's JSON is; its fields wait until all nodes exist. An
            // invalid_argument thrown here becomes a ContentError with the file and place, whereas
            // one from ReadType is a ContentError already and passes the catch.
            m_components.emplace_back(object.AddComponent(ReadType(json, m_reader, "component")), &json);
        } catch (const std::invalid_argument& error) {
            m_reader.Fail(error.what());
        }
    }

    void ReadComponent(Component& component, const Json& json) {
        // "type" was used up by AddComponent, and "enabled" is applied just below, before the
        // fields.
        static constexpr std::array<std::string_view, 2> RESERVED = {"type", "enabled"};
        const FieldReader::Scope scope(m_reader, component.GetSceneObject()->GetPath());
        if (const Json* enabled = json.Find("enabled")) component.SetEnabled(Read<bool>(*enabled, m_reader));
        ReadFields(component, json, m_reader, RESERVED);
    }

    FieldReader m_reader;
    std::vector<std::pair<Ref<Component>, const Json*>> m_components;
};

} // namespace

Ref<SceneObject> LoadBlueprint(const Json& json, const std::string& file, const AssetResolver& resolve_asset) {
    return BlueprintLoader(file, resolve_asset).Load(json);
}

// No root is set on this reader, so a {"$node": ...} reference in a data asset finds nothing and
// fails.
Ref<Asset> LoadDataAsset(const Json& json, const std::string& file, const AssetResolver& resolve_asset) {
    static constexpr std::array<std::string_view, 2> RESERVED = {"type", "name"};

    FieldReader reader(file, resolve_asset);
    const Ref<Object> object = detail::CreateObject(ReadType(json, reader, "asset"));
    // Guards the object before its type is checked, so one that turns out not to be an asset is
    // destroyed too.
    Unfinished unfinished(object);
    const Ref<Asset> asset = object.As<Asset>();
    if (!asset) reader.Fail(object->GetType().GetName() + " is not an asset");

    if (const Json* name = json.Find("name")) asset->SetName(Read<std::string>(*name, reader));
    ReadFields(*asset, json, reader, RESERVED);
    // Comes before OnFieldsChanged, so values that the asset refuses through the reader never
    // reach that hook.
    asset->OnLoaded(reader);
    asset->OnFieldsChanged();
    unfinished.Finish();
    return asset;
}
