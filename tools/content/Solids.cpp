/*
 * Builds a binary glTF model from a list of simple parts. Shape gives each part's triangles at
 * unit size, and CompileSolid turns, scales and places them and gathers them into one mesh for
 * each pair of node and Look. Only when all parts are in does a second pass write the vertex data,
 * because it needs the height of the whole model. Nodes, meshes and materials refer to each other
 * by index, so the order in which they are first met has to be kept through to the output.
 */
#include "content/Solids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "content/AssetSet.h"
#include "content/Build.h"
#include "content/Geometry.h"
#include "content/GlbWriter.h"
#include "content/Pictures.h"
#include "content/Source.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Shared by the ball and the cylinder; each side spans 22.5 degrees.
constexpr int SIDES = 16;

// An absent key gives the fallback. A given one is read as three numbers, so a single number does
// not stand for all of them here.
Vec3 ReadVector(const Source& part, const char* key, Vec3 fallback) {
    const Source* found = part.Find(key);
    if (!found) return fallback;
    const std::vector<double> numbers = found->AsNumbers(3);
    return {float(numbers[0]), float(numbers[1]), float(numbers[2])};
}

/// Flat-shaded triangles, each with vertices of its own, on the unit shape; the caller scales and places them.
using Triangles = std::vector<std::array<Vec3, 3>>;

// Puts two triangles on each of the six faces. Both signs use the same corner order, so one face
// of each opposite pair starts out facing inward, and CompileSolid turns it.
Triangles Box() {
    Triangles out;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-0.5f, 0.5f}) {
            const auto corner = [&](float u, float v) {
                std::array<float, 3> p{};
                p[size_t(axis)] = sign;
                // The other two axes follow in cyclic order: for axis 1, u runs along z and v
                // along x.
                p[size_t((axis + 1) % 3)] = u;
                p[size_t((axis + 2) % 3)] = v;
                return Vec3{p[0], p[1], p[2]};
            };
            out.push_back({corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f)});
            out.push_back({corner(-0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f)});
        }
    }
    return out;
}

/// Two pyramids base to base: eight faces.
Triangles Gem() {
    Triangles out;
    const std::array<Vec3, 4> rim = {{{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0, -0.5f}}};
    for (size_t i = 0; i < rim.size(); ++i) {
        // The remainder closes the rim by pairing the last corner with the first.
        const Vec3 a = rim[i], b = rim[(i + 1) % rim.size()];
        out.push_back({Vec3{0, 0.5f, 0}, a, b});
        out.push_back({Vec3{0, -0.5f, 0}, a, b});
    }
    return out;
}

// A point on a ball of radius 0.5. Ring 0 is the top pole and ring `rings` the bottom one; ring 4
// of 8 at side 0 is about (0.5, 0, 0).
Vec3 OnBall(int ring, int side, int rings) {
    const float lat = PI * float(ring) / float(rings);
    const float lon = 2 * PI * float(side) / SIDES;
    return {0.5f * std::sin(lat) * std::cos(lon), 0.5f * std::cos(lat), 0.5f * std::sin(lat) * std::sin(lon)};
}

Triangles Ball() {
    constexpr int RINGS = 8;
    Triangles out;
    for (int ring = 0; ring < RINGS; ++ring) {
        for (int side = 0; side < SIDES; ++side) {
            const Vec3 a = OnBall(ring, side, RINGS), b = OnBall(ring, side + 1, RINGS);
            const Vec3 c = OnBall(ring + 1, side, RINGS), d = OnBall(ring + 1, side + 1, RINGS);
            // In the first ring a and b are both the top pole, and in the last one c and d are
            // both the bottom pole. Leaving out these empty triangles matters because they would
            // have no direction for a normal. What remains is 224 triangles.
            if (ring > 0) out.push_back({a, b, d});
            if (ring < RINGS - 1) out.push_back({a, d, c});
        }
    }
    return out;
}

/// Upright, with its caps; a ring is the same with a hole of `hole` of its width.
Triangles Cylinder(float hole) {
    Triangles out;
    const auto at = [](int side, float radius, float y) {
        const float angle = 2 * PI * float(side) / SIDES;
        return Vec3{radius * std::cos(angle), y, radius * std::sin(angle)};
    };
    // `hole` is a share of the width, so 0.7 gives an inner radius of 0.35 inside the outer 0.5.
    const float inner = 0.5f * hole;
    for (int side = 0; side < SIDES; ++side) {
        const Vec3 a = at(side, 0.5f, -0.5f), b = at(side + 1, 0.5f, -0.5f);
        const Vec3 c = at(side, 0.5f, 0.5f), d = at(side + 1, 0.5f, 0.5f);
        out.push_back({a, b, d});
        out.push_back({a, d, c});
        for (const float y : {-0.5f, 0.5f}) {
            // Without a hole each cap is a fan around its middle. With one, each side of the cap
            // is a four-cornered strip between the two radii, cut into two triangles.
            if (inner <= 0) {
                out.push_back({Vec3{0, y, 0}, at(side, 0.5f, y), at(side + 1, 0.5f, y)});
                continue;
            }
            out.push_back({at(side, inner, y), at(side, 0.5f, y), at(side + 1, 0.5f, y)});
            out.push_back({at(side, inner, y), at(side + 1, 0.5f, y), at(side + 1, inner, y)});
        }
        if (inner > 0) {
            const Vec3 e = at(side, inner, -0.5f), f = at(side + 1, inner, -0.5f);
            const Vec3 g = at(side, inner, 0.5f), h = at(side + 1, inner, 0.5f);
            out.push_back({e, h, f});
            out.push_back({e, g, h});
        }
    }
    return out;
}

/// A square facing the camera (-z), clockwise seen from there.
Triangles Panel() {
    // This order gives a normal along -z. The panel lies in the plane z = 0, so the turning test
    // in CompileSolid yields exactly 0 and leaves the order alone.
    const Vec3 a{-0.5f, -0.5f, 0}, b{-0.5f, 0.5f, 0}, c{0.5f, 0.5f, 0}, d{0.5f, -0.5f, 0};
    return {{a, b, c}, {a, c, d}};
}

Triangles Shape(const Source& part) {
    const std::string shape = part.Require("shape").AsText();
    if (shape == "box") return Box();
    if (shape == "panel") return Panel();
    if (shape == "gem") return Gem();
    if (shape == "ball") return Ball();
    if (shape == "cylinder") return Cylinder(0);
    if (shape == "ring") return Cylinder(0.7f);
    part.Require("shape").Fail("a shape is box, gem, ball, cylinder, ring or panel");
}

// Filled in two steps. The first pass adds one entry per triangle corner to points, tints and
// picture_uvs, which have to stay equally long because they are read with the same index. The
// second pass derives the flat float arrays and the indices from them.
struct Mesh {
    std::vector<float> positions, normals, uvs, colors;
    std::vector<uint32_t> indices;
    std::vector<Vec3> points;
    std::vector<Rgba> tints;
    /// Where each point lies on its picture; none for a point that shows no picture.
    std::vector<std::optional<std::array<float, 2>>> picture_uvs;
    // An index into the list of looks, which is also the index of the material written for that
    // look.
    int material = 0;
};

/// What a part is drawn with: a shader, and the picture it shows (empty for none).
struct Look {
    std::string shader;
    std::string picture;
    // Gives both the equality that the search through the looks needs and the order that a map key
    // needs.
    auto operator<=>(const Look&) const = default;
};

/// A node of the model's tree, by its path.
struct Node {
    std::string name;
    // Positions in the node and mesh lists, with -1 for a root and for a node without a mesh.
    // Indices stay valid when the lists grow, where pointers would not.
    int parent = -1;
    int mesh = -1;
};

// Walks the path name by name, adds the nodes that are missing and returns the last one. On an
// empty list "body/arm" adds body as 0 and arm as 1 and returns 1; "body/leg" then reuses 0 and
// adds 2. A parent therefore comes before its children in the list.
int FindNode(std::vector<Node>& nodes, const std::string& path) {
    int parent = -1;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int found = -1;
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].parent == parent && nodes[i].name == name) found = int(i);
        }
        if (found < 0) {
            nodes.push_back({name, parent});
            found = int(nodes.size()) - 1;
        }
        parent = found;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parent;
}

} // namespace

// Reads the solid, sorts its parts into meshes, then writes meshes, nodes and materials in that
// order before the writer is finished. The last part of `path` names the model and serves as a
// prefix for its meshes and materials.
void CompileSolid(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    const Source source = Source::Load(file);
    const std::string name = std::filesystem::path(path).filename();
    const std::string default_shader = source.Find("shader") ? source.Find("shader")->AsText() : "Toon";
    const Source& parts = source.Require("parts");
    if (!parts.IsList() || parts.items.empty()) parts.Fail("a solid has a list of parts");

    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Look> looks;
    std::map<std::pair<int, Look>, int> mesh_of;
    // Start beyond any expected height, so that the first point replaces both. They cover the
    // whole model and not a single mesh.
    float lowest = 1e9f, highest = -1e9f;
    for (const Source& part : parts.items) {
        const bool is_panel = part.Require("shape").AsText() == "panel";
        const Look look{.shader = part.Find("shader") ? part.Find("shader")->AsText() : default_shader,
                        .picture = is_panel ? part.Require("picture").AsText() : std::string()};
        auto look_at = std::find(looks.begin(), looks.end(), look);
        // Inserting may move the list, so the iterator is taken anew from the insertion. Its
        // distance from the start becomes the material index.
        if (look_at == looks.end()) look_at = looks.insert(looks.end(), look);
        const std::string node_path = part.Find("node") ? part.Find("node")->AsText() : name + "_mesh";
        const int node = FindNode(nodes, node_path);
        // The key holds the node that the part asked for, not the child that may end up holding
        // the mesh. Later parts with the same node and look thus find the same mesh again.
        const auto key = std::make_pair(node, look);
        if (!mesh_of.contains(key)) {
            mesh_of[key] = int(meshes.size());
            meshes.push_back({.material = int(look_at - looks.begin())});
            // A node holds one mesh; a second look on it hangs on a child of its own.
            const int holder = nodes[size_t(node)].mesh < 0
                                   ? node
                                   : FindNode(nodes, node_path + "/" + look.shader + std::to_string(mesh_of[key]));
            // If body already holds mesh 0, a second look with shader Glow becomes mesh 1 on
            // "body/Glow1". The number keeps two looks apart that share a shader but show
            // different pictures.
            nodes[size_t(holder)].mesh = mesh_of[key];
        }
        // This reference holds for the current part only, since a later part may add a mesh and
        // move the list.
        Mesh& mesh = meshes[size_t(mesh_of[key])];
        const Vec3 size = ReadVector(part, "size", {1, 1, 1});
        const Vec3 at = ReadVector(part, "at", {});
        const Rgba color = part.Find("color") ? ReadColor(*part.Find("color")) : Rgba{};
        for (auto triangle : Shape(part)) {
            // Outward is away from the unit shape's middle, which every shape here surrounds.
            const Vec3 middle = (triangle[0] + triangle[1] + triangle[2]) * (1.0f / 3);
            // A negative product means that the triangle faces the middle, and swapping two
            // corners turns it round. The test runs on the unit shape, before `at` could move the
            // middle away from the origin.
            if (Dot(Cross(triangle[1] - triangle[0], triangle[2] - triangle[0]), middle) < 0) {
                std::swap(triangle[1], triangle[2]);
            }
            for (const Vec3& corner : triangle) {
                // Scales first and then moves, so `at` is where the middle of the shape ends up.
                // With a height of 2 and `at` at y = 1, a box reaches from 0 to 2.
                const Vec3 p = corner * size + at;
                mesh.points.push_back(p);
                mesh.tints.push_back(color);
                // The picture's top is at the panel's top, where glTF's v is 0.
                mesh.picture_uvs.push_back(is_panel ? std::optional(std::array{corner.x + 0.5f, 0.5f - corner.y})
                                                    : std::nullopt);
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
            }
        }
    }

    GlbWriter writer;
    Json mesh_list = Json::MakeArray();
    for (size_t m = 0; m < meshes.size(); ++m) {
        Mesh& mesh = meshes[m];
        for (size_t i = 0; i + 2 < mesh.points.size(); i += 3) {
            const Vec3 a = mesh.points[i], b = mesh.points[i + 1], c = mesh.points[i + 2];
            // Taken from the placed points, so uneven scaling is already accounted for. All three
            // corners get the same normal, which makes the faces look flat.
            const Vec3 normal = Cross(b - a, c - a).Normalized();
            const std::array<Vec3, 3> corners{a, b, c};
            // Three floats make a vertex, so this is the number of vertices so far. The second
            // triangle starts at 3 and gets the indices 5, 4, 3.
            const uint32_t first = uint32_t(mesh.positions.size() / 3);
            for (size_t k = 0; k < 3; ++k) {
                const Vec3 p = corners[k];
                const Rgba t = mesh.tints[i + k];
                // Mirrors x for glTF. The normal below has to be mirrored the same way, and the
                // mirroring is why the indices run backwards.
                mesh.positions.insert(mesh.positions.end(), {-p.x, p.y, p.z});
                mesh.normals.insert(mesh.normals.end(), {-normal.x, normal.y, normal.z});
                // Points without a picture get their relative height as v: in a model from 0 to 2,
                // a point at 0.5 gets 0.25. A model without height gets 0 instead of a division by
                // zero.
                const float v = highest > lowest ? (p.y - lowest) / (highest - lowest) : 0;
                const std::array<float, 2> uv = mesh.picture_uvs[i + k].value_or(std::array{0.5f, v});
                mesh.uvs.insert(mesh.uvs.end(), {uv[0], uv[1]});
                mesh.colors.insert(mesh.colors.end(), {t.r, t.g, t.b, t.a});
            }
            // Written the other way round, as glTF stores it once mirrored.
            mesh.indices.insert(mesh.indices.end(), {first + 2, first + 1, first});
        }
        const Json attributes = Json::MakeObject({{"POSITION", writer.Add(mesh.positions, "VEC3", 3)},
                                                  {"NORMAL", writer.Add(mesh.normals, "VEC3", 3)},
                                                  {"TEXCOORD_0", writer.Add(mesh.uvs, "VEC2", 2)},
                                                  {"COLOR_0", writer.Add(mesh.colors, "VEC4", 4)}});
        const int indices = writer.Add(mesh.indices, "SCALAR", 1);
        mesh_list.Append(Json::MakeObject(
            {{"name", name + "_" + std::to_string(m)},
             {"primitives", Json::MakeArray({Json::MakeObject(
                                {{"attributes", attributes}, {"indices", indices}, {"material", mesh.material}})})}}));
    }

    Json node_list = Json::MakeArray();
    Json roots = Json::MakeArray();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // No translation is written for a node, because the points already hold their final place
        // in the model.
        Json node = Json::MakeObject({{"name", nodes[i].name}});
        if (nodes[i].mesh >= 0) node.Set("mesh", nodes[i].mesh);
        Json children = Json::MakeArray();
        for (size_t child = 0; child < nodes.size(); ++child) {
            if (nodes[child].parent == int(i)) children.Append(int(child));
        }
        // glTF does not allow an empty list of children, so the key is left out for a leaf.
        if (!children.Items().empty()) node.Set("children", children);
        if (nodes[i].parent < 0) roots.Append(int(i));
        node_list.Append(node);
    }
    Json materials = Json::MakeArray();
    Json images = Json::MakeArray();
    Json textures = Json::MakeArray();
    // Goes through the looks in the order in which they were found, which is what the material
    // index in each mesh relies on.
    for (const Look& look : looks) {
        Json material = Json::MakeObject({{"name", "M_" + name + "_" + std::to_string(materials.Items().size())},
                                          {"extras", Json::MakeObject({{"shader", look.shader}})}});
        if (!look.picture.empty()) {
            // Names the solid's own file, so an error while rendering the picture is reported
            // against the solid that uses it.
            const SourcePlace place{file.string()};
            const int view = writer.AddView(RenderSvg(build, ReadSourceFile(build.FindFile(look.picture)), place));
            images.Append(Json::MakeObject({{"name", std::filesystem::path(look.picture).stem().string()},
                                            {"bufferView", view},
                                            {"mimeType", "image/png"}}));
            // Images and textures grow together, so the last index is the same in both. It can
            // differ from the material's: if only the second look has a picture, material 1 uses
            // texture 0.
            textures.Append(Json::MakeObject({{"source", int(images.Items().size()) - 1}}));
            material.Set("pbrMetallicRoughness",
                         Json::MakeObject(
                             {{"baseColorTexture", Json::MakeObject({{"index", int(textures.Items().size()) - 1}})}}));
        }
        materials.Append(std::move(material));
    }
    Json model =
        Json::MakeObject({{"asset", Json::MakeObject({{"version", "2.0"}, {"generator", "vorpa-content solids"}})},
                          {"scenes", Json::MakeArray({Json::MakeObject({{"nodes", roots}})})},
                          {"nodes", node_list},
                          {"meshes", mesh_list},
                          {"materials", materials}});
    // Left out when there are no pictures, since glTF does not allow these lists to be empty
    // either.
    if (!images.Items().empty()) {
        model.Set("images", images);
        model.Set("textures", textures);
    }
    // Finishing comes last, when all vertex data and pictures have been added to the writer.
    assets.AddFile(path + ".glb", writer.Finish(std::move(model)), {"*"});
}
