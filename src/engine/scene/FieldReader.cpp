/*
 * Tracks the place in a content file for its errors, and resolves JSON references to objects.
 * Scopes push and pop the steps of m_place, and Fail joins them into the message. ReadReference
 * has FindTarget look up the node or asset, then settles which object there has the wanted type.
 */
#include "engine/scene/FieldReader.h"

#include "base/Json.h"
#include "base/TypeName.h"
#include "engine/scene/SceneObject.h"

// Places form a stack, so scopes on one reader must end in the reverse of the order in which they
// began.
FieldReader::Scope::Scope(FieldReader& reader, std::string step) : m_reader(reader) {
    reader.m_place.push_back(std::move(step));
}

FieldReader::Scope::~Scope() {
    m_reader.m_place.pop_back();
}

FieldReader::FieldReader(std::string file, AssetResolver resolve_asset)
    : m_file(std::move(file)), m_resolve_asset(std::move(resolve_asset)) {}

void FieldReader::Fail(std::string_view problem) const {
    std::string message = m_file + ": ";
    // File "a.json" with the steps "Banner" and "Image" gives "a.json: Banner.Image: " and then
    // the problem. Addresses are compared, not texts, so a repeated step name isn't mistaken for
    // the last.
    for (const std::string& step : m_place) message += step + (&step == &m_place.back() ? ": " : ".");
    throw ContentError(message.append(problem));
}

const std::vector<Json>& FieldReader::ExpectList(const Json& json) const {
    if (!json.IsArray()) Fail("expected a list");
    return json.Items();
}

Ref<Object> FieldReader::ReadReference(const Json& json, const std::type_info& wanted,
                                       bool (*fits)(const Object&)) const {
    // An explicit null is a valid empty reference, unlike one whose target is not found, which
    // fails below.
    if (json.IsNull()) return nullptr;

    const Ref<Object> target = FindTarget(json);
    if (!target) Fail("nothing is at " + json.Dump());
    if (fits(*target)) return target;
    if (const Ref<SceneObject> object = target.As<SceneObject>()) {
        for (const Ref<Component> component : object->GetAllComponents()) {
            if (fits(*component)) return component;
        }
    }
    // Tried last: if "Ui/Bar" gives a texture named "Bar" where a sprite is wanted, this asks for
    // "Ui/Bar#Bar".
    if (const Json* asset = json.Find("$asset")) {
        // A picture's path stands for its texture, and also for the sprite of the same name that covers it.
        const Ref<Object> part = m_resolve_asset(asset->AsString() + "#" + target->GetName());
        if (part && fits(*part)) return part;
    }
    Fail(target->GetName() + " is or has no " + TypeName(wanted));
}

// A malformed reference fails here, while an unknown path, or an asset without a resolver, gives
// null for ReadReference to report.
Ref<Object> FieldReader::FindTarget(const Json& json) const {
    if (const Json* node = json.Find("$node")) return FindNode(*node);
    const Json* asset = json.Find("$asset");
    if (!asset || !asset->IsString()) Fail("expected a reference to a node or an asset");
    return m_resolve_asset ? m_resolve_asset(asset->AsString()) : nullptr;
}

// A list holds child indices from the root down: [0, 2] is the third child of the first child, and
// [] the root itself. An index out of range gives null, so that the error can quote the whole
// path.
Ref<SceneObject> FieldReader::FindNode(const Json& path) const {
    if (!m_root) return nullptr;
    if (path.IsString()) return m_root->FindChild(path.AsString());

    Ref<SceneObject> node = m_root;
    for (const Json& index : ExpectList(path)) {
        if (!index.IsInt32() || index.AsInt32() < 0 || index.AsInt32() >= node->GetChildCount()) return nullptr;
        node = node->GetChild(index.AsInt32());
    }
    return node;
}
