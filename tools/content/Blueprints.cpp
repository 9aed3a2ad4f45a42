/*
 * Compiles one YAML source into the JSON of a data asset or a blueprint. Expander first fills in
 * parameters and puts widgets, overrides and repeats together into one plain tree, then Writer
 * turns that tree into JSON. A node's path is settled only when the tree is complete, so
 * references go from names to node numbers during the expansion and from numbers to paths at the
 * end. Some kinds of data asset get a step of their own between the two.
 */
#include "content/Blueprints.h"

#include <algorithm>

#include "base/Hash.h"
#include "base/Text.h"
#include "content/Rects.h"
#include "content/Sequences2D.h"
#include "content/StageCamera.h"
#include "content/Variables.h"

namespace {

/// While a blueprint is put together, each node has a number under this key, and references hold those numbers.
constexpr const char* NODE_ID = "#id";
// A reference carries this tag as written and the next one once its name is resolved, which keeps
// a later pass from looking it up by name again.
constexpr const char* NAMED_NODE = "!node";
constexpr const char* NUMBERED_NODE = "!numbered-node";

/// A data asset whose commands are written by role.
constexpr const char* SEQUENCE_COMMAND_LIST = "App2DAnimSeqCommandScriptable";

/// The longest chain of widgets that is no circle.
constexpr int MAX_USE_DEPTH = 32;

bool IsComponentKey(std::string_view key) {
    return key.starts_with("vq") || (!key.empty() && key[0] >= 'A' && key[0] <= 'Z');
}

Source MakeMap(const SourcePlace& place) {
    return {.kind = Source::Kind::Map, .place = place};
}

template <class Node>
auto ChildrenOf(Node& node) {
    auto* children = node.Find("children");
    return children ? std::span(children->members) : decltype(std::span(children->members))();
}

/// Collects the nodes below `node` at which a path of names ends.
void FindNodes(const Source& node, const std::string& path, const std::string& wanted,
               std::vector<const Source*>& found) {
    // The slash keeps the match to whole names: "Up" finds "/Box/Up" but not "/Box/PopUp".
    const std::string ending = "/" + wanted;
    for (const auto& [name, child] : ChildrenOf(node)) {
        std::string child_path = path;
        child_path.append("/").append(name);
        if (child_path.ends_with(ending)) found.push_back(&child);
        FindNodes(child, child_path, wanted, found);
    }
}

/// A path from the root, or else any ending of a path that only one node has.
const Source& FindNode(const Source& root, const Source& reference) {
    const std::string wanted = reference.AsText();
    const Source* node = &root;
    for (const std::string& name : Split(wanted, "/")) {
        // A name that is not found leaves node null for the rest of the path, and the search by
        // ending follows. A "." stays where it is, so alone it means the root.
        if (name != ".") node = node && node->Find("children") ? node->Find("children")->Find(name) : nullptr;
    }
    if (node) return *node;

    std::vector<const Source*> found;
    FindNodes(root, "", wanted, found);
    if (found.size() != 1) reference.Fail((found.empty() ? "there is no node " : "several nodes are named ") + wanted);
    return *found[0];
}

/// Turns a source with widgets, parameters and repeats into a plain tree.
class Expander {
public:
    explicit Expander(Build& build) : m_build(build), m_theme(build.GetTheme()) {}

    Source ExpandFile(Source file, const Source& arguments, int depth) {
        if (!file.IsMap()) file.Fail("expected a map");

        Source parameters = file.Take("params");
        // Only the defaults need the theme here; the arguments were already filled in by the file
        // that passes them.
        m_theme.Fill(parameters);
        for (const auto& [name, value] : arguments.members) {
            Source* parameter = parameters.Find(name);
            if (!parameter) value.Fail("there is no parameter " + name + " in " + file.place.file);
            *parameter = value;
        }

        const Variables variables(parameters, &m_theme);
        // Copied, because the file is moved from before the name is last needed.
        const std::string name = file.place.file;
        variables.Fill(file);
        if (file.Find("type")) return file;

        Source root = MakeMap(file.place);
        MergeNode(root, std::move(file), variables, depth);
        // Runs when all merges of this file are over, because a name may mean a node that is added
        // late or comes from a widget.
        NumberReferences(root, root, name);
        return root;
    }

private:
    // Lays what a source writes for a node over what is already there. The keys that give
    // instructions are taken out first, so that the plain merge does not copy them into the node.
    void MergeNode(Source& node, Source own, const Variables& variables, int depth) {
        if (!own.IsMap()) own.Fail("expected a node");

        const Source arguments = own.Take("with");
        if (const Source widget = own.Take("use"); !widget.IsNull()) {
            if (depth > MAX_USE_DEPTH) widget.Fail("the widgets use each other in a circle");
            // The node may already have a number that references hold. If node 5 is replaced by a
            // widget whose root is 9, m_replaced leads 5 to 9. The old number has to be taken
            // before the node is overwritten.
            const Source id = node.Take(NODE_ID);
            node = ExpandFile(FindWidget(widget), arguments, depth + 1);
            if (!id.IsNull()) m_replaced[id.scalar.AsInt32()] = node.Require(NODE_ID).scalar.AsInt32();
        } else if (!arguments.IsNull()) {
            arguments.Fail("there is a with, but no use");
        }
        // A widget's root keeps the number it got in its own file, since references inside the
        // widget may already hold it. One counter serves all nested files, so using a widget twice
        // gives two sets of numbers.
        if (!node.Find(NODE_ID)) node.members.emplace_back(NODE_ID, Source{.scalar = ++m_last_id});

        // Renames throughout the subtree as it stands now, so children that this node adds
        // afterwards keep their component names.
        for (const auto& [from, to] : own.Take("swap").members) {
            SwapComponents(node, from, to.AsText());
            // What the node itself writes under the old name is meant for the component that took its place.
            for (auto& [key, value] : own.members) {
                if (key == from) key = to.AsText();
            }
        }
        if (Source* rect = own.Find("rect"); rect && rect->scalar.IsString()) {
            *rect = {.kind = Source::Kind::Map, .members = {{"anchor", *rect}}, .place = rect->place};
        }

        // Children cannot go through the plain merge: a null one removes, a repeat multiplies and
        // a use brings in a widget.
        const Source children = own.Take("children");
        if (!children.IsMap() && !children.IsNull()) children.Fail("the children are a map by name");
        node.Merge(own);
        for (const auto& [name, child] : children.members) MergeChildren(node, name, child, variables, depth);
    }

    void MergeChildren(Source& parent, const std::string& name, Source child, const Variables& variables, int depth) {
        if (!parent.Find("children")) parent.members.emplace_back("children", MakeMap(child.place));
        Source& children = *parent.Find("children");

        if (child.IsNull()) {
            if (children.Take(name).IsNull())
                child.Fail("there is no child " + name + " to remove; an empty node is {}");
        } else if (Source count = child.Take("repeat"); !count.IsNull()) {
            variables.Fill(count);
            // Indexes run from 0, so a count of 3 gives 0, 1 and 2, and a count of 0 adds nothing.
            for (int i = 0; i < count.AsNumber(); ++i) {
                const Source index{.kind = Source::Kind::Map, .members = {{"i", {.scalar = i}}}};
                const Variables inner(index, &variables);
                Source copy = child;
                inner.Fill(copy);
                if (Source* rect = copy.Find("rect")) StepRect(*rect, i);
                // The copy no longer has its repeat, so this call goes on to the plain case. The
                // index is filled into the name too; copies that end up with the same name are
                // merged into one child.
                MergeChildren(parent, inner.FillText(name, child.place), std::move(copy), inner, depth);
            }
        } else {
            // A known child keeps its place and a new one goes last. It is looked up again
            // afterwards, because emplace_back can move the members.
            if (!children.Find(name)) children.members.emplace_back(name, MakeMap(child.place));
            MergeNode(*children.Find(name), std::move(child), variables, depth);
        }
    }

    const Source& FindWidget(const Source& name) {
        for (const char* folder : {"widgets/", "resources/"}) {
            if (const Source* widget = m_build.FindSource(folder + name.AsText() + ".yaml")) return *widget;
        }
        name.Fail("there is no widget or blueprint " + name.AsText());
    }

    static void SwapComponents(Source& node, const std::string& from, const std::string& to) {
        for (auto& [key, value] : node.members) {
            if (key == from) key = to;
        }
        for (auto& [name, child] : ChildrenOf(node)) SwapComponents(child, from, to);
    }

    /// A name means a node of the file that it was written in, so that a widget can be used twice. Those that came in
    /// as parameters wait for the file that wrote them.
    void NumberReferences(Source& value, const Source& root, const std::string& file) const {
        if (value.tag == NAMED_NODE && value.place.file == file) {
            value.scalar = FindNode(root, value).Require(NODE_ID).scalar;
            value.tag = NUMBERED_NODE;
        }
        // Looked up on later passes too: an outer file can replace a widget's node after the
        // widget's own references got their numbers.
        if (const auto replaced = m_replaced.find(value.scalar.AsInt32());
            value.tag == NUMBERED_NODE && replaced != m_replaced.end()) {
            value.scalar = replaced->second;
        }
        for (Source& item : value.items) NumberReferences(item, root, file);
        for (auto& [key, member] : value.members) NumberReferences(member, root, file);
    }

    Build& m_build;
    Variables m_theme;
    int m_last_id = 0;
    std::map<int, int> m_replaced; ///< Nodes of a widget that were given another widget in their place.
};

/// Writes a plain tree as the JSON that the engine loads.
class Writer {
public:
    explicit Writer(AssetSet& assets) : m_assets(assets) {}

    Json WriteBlueprint(const Source& root, const std::string& name) {
        // All paths are listed before anything is written, as a reference can point to a node
        // further on.
        ListPaths(root, Json::MakeArray());
        return WriteNode(root, name);
    }

    Json WriteValue(const Source& value) {
        if (value.tag == "!hash") return StringHash(value.AsText());
        if (value.tag == "!asset") {
            // Only noted here, since the target may not be compiled yet; AssetSet::CheckReferences
            // looks for it later.
            m_assets.AddReference(value.AsText(), value.place);
            return Json::MakeObject({{"$asset", value.AsText()}});
        }
        if (value.tag == NUMBERED_NODE) {
            // A node taken out by a null child still has its number in references, but no path.
            const auto path = m_paths.find(value.scalar.AsInt32());
            if (path == m_paths.end()) value.Fail("this node was removed");
            return Json::MakeObject({{"$node", path->second}});
        }
        // Refused rather than dropped. This also stops a "!node" in a data asset, which has no
        // nodes to resolve it against.
        if (!value.tag.empty()) value.Fail(value.tag + " means nothing here");

        Json json = value.IsMap() ? Json::MakeObject() : value.IsList() ? Json::MakeArray() : value.scalar;
        for (const Source& item : value.items) json.Append(WriteValue(item));
        for (const auto& [key, member] : value.members) json.Set(key, WriteValue(member));
        return json;
    }

private:
    // A path is the list of child indexes from the root: the root is [], and the first child of
    // its second child is [1, 0]. The order must stay the one in which WriteNode writes the
    // children.
    void ListPaths(const Source& node, const Json& path) {
        m_paths[node.Require(NODE_ID).scalar.AsInt32()] = path;
        int index = 0;
        for (const auto& [name, child] : ChildrenOf(node)) {
            Json child_path = path;
            child_path.Append(index++);
            ListPaths(child, child_path);
        }
    }

    Json WriteNode(const Source& node, const std::string& name) {
        Json json = Json::MakeObject({{"name", name}});
        Json components = Json::MakeArray({WriteTransform(node)});
        for (const auto& [key, value] : node.members) {
            if (IsComponentKey(key)) {
                if (!value.IsMap()) value.Fail("the fields of " + key + " are a map; none is {}");
                Json& component = components.Append(WriteValue(value));
                if (component.Find("type")) value.Fail("no field can be named type");
                // Keys tell components apart, so a second one of the same type takes a suffix:
                // "Image 2" is written with the type "Image".
                component.Set("type", key.substr(0, key.find(' ')));
            } else if (key == "name" || key == "active" || key == "layer" || key == "tag") {
                json.Set(key, WriteValue(value));
            } else if (key != "rect" && key != "pose" && key != "children" && key != NODE_ID) {
                // Any other key is refused, so that a misspelt field does not vanish silently.
                value.Fail("a node has no " + key);
            }
        }
        json.Set("components", std::move(components));

        Json& children = json.Set("children", Json::MakeArray());
        for (const auto& [child_name, child] : ChildrenOf(node)) children.Append(WriteNode(child, child_name));
        return json;
    }

    Json WriteTransform(const Source& node) {
        const Source* rect = node.Find("rect");
        Json transform = rect ? CompileRect(*rect) : Json::MakeObject();
        transform.Set("type", rect ? "RectTransform" : "Transform");
        if (const Source* pose = node.Find("pose")) {
            for (const auto& [key, value] : pose->members) transform.Set(key, WriteValue(value));
        }
        return transform;
    }

    AssetSet& m_assets;
    std::map<int, Json> m_paths;
};

} // namespace

namespace {

constexpr const char* SEQUENCE_3D = "App3DAnimationSequenceScriptable";
constexpr const char* STAGE_LAYOUT = "AppStageObjectParamScriptable";
/// A fighter has this many hit boxes, one per channel.
constexpr int HIT_BOX_CHANNELS = 8;

double NumberOr(const Source& command, std::string_view key, double fallback) {
    const Source* value = command.Find(key);
    return value ? value->AsNumber() : fallback;
}

/// Refuses the commands of a fighter's animation that the fighter cannot carry out: a hit box on a channel it lacks,
/// and a move of no time, whose distance would be spread over nothing.
void CheckSequence3D(const Source& tree) {
    const Source* commands = tree.Find("SEQUENCES");
    if (!commands || !commands->IsList()) return;
    for (const Source& command : commands->items) {
        const Source* kind = command.Find("COMMAND");
        if (!kind) continue;
        const std::string name = kind->AsText();
        if (name == "Athit" || name == "AthitOff") {
            const double channel = NumberOr(command, "i_prm1", 0);
            if (channel < 0 || channel >= HIT_BOX_CHANNELS) command.Fail("a hit box's channel (i_prm1) is 0 to 7");
        } else if (name == "Move" && !(NumberOr(command, "f_prm2", 0) > 0)) {
            // Because the test is "not above 0", it also refuses a value that is not a number. A
            // missing time counts as 0 and fails too.
            command.Fail("a move needs a time (f_prm2) above 0");
        }
    }
}

} // namespace

void CompileYaml(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    Source tree = Expander(build).ExpandFile(Source::Load(file), {}, 0);
    Writer writer(assets);
    if (const Source* type = tree.Find("type"); type && type->AsText() == SEQUENCE_COMMAND_LIST) {
        ExpandSequenceCommands(tree);
    }
    if (const Source* type = tree.Find("type"); type && type->AsText() == SEQUENCE_3D) CheckSequence3D(tree);
    if (const Source* type = tree.Find("type"); type && type->AsText() == STAGE_LAYOUT) {
        DeriveStageCamera(tree, build.GetTheme());
    }
    if (tree.Find("type")) {
        assets.AddFile(path + ".asset", writer.WriteValue(tree).Dump());
    } else {
        // With no type the tree is a node: "ui/Home.yaml" becomes "ui/Home.blueprint", with a root
        // named "Home".
        assets.AddFile(path + ".blueprint", writer.WriteBlueprint(tree, file.stem()).Dump());
    }
}
