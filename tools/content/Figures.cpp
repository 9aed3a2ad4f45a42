/*
 * Turns the description of a figure into a glTF binary with two skinned meshes and a face texture,
 * and key poses with clips into another that holds a skeleton and animations. Proportions give the
 * joints, tubes and balls are laid around them, and each piece adds its vertices and triangles to
 * a MeshData. Shapes are worked out facing +z and pass through ToStored when they are written. A
 * bone's number is at once its node, its joint in the skin and the target of its animation
 * channel, so both outputs lean on the same bone tables.
 */
#include "content/Figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "base/Format.h"
#include "content/Geometry.h"
#include "content/GlbWriter.h"
#include "content/Pictures.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int SIDES = 16;

/// A rotation, multiplied as the game multiplies them: `a * b` is first b, then a.
struct Quat {
    static Quat AngleAxis(float degrees, Vec3 axis) {
        // A quaternion holds half the angle, and 360 both halves it and turns degrees into
        // radians: 90 degrees give PI / 4, which about y is (0, 0.707, 0, 0.707).
        const float half = degrees * PI / 360;
        const Vec3 unit = axis.Normalized() * std::sin(half);
        return {unit.x, unit.y, unit.z, std::cos(half)};
    }

    /// z, then x, then y.
    static Quat FromEuler(Vec3 angles) {
        return AngleAxis(angles.y, {0, 1, 0}) * AngleAxis(angles.x, {1, 0, 0}) * AngleAxis(angles.z, {0, 0, 1});
    }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    // The defaults are no rotation at all, which CompileFigureClips uses for a bone that a pose
    // does not name.
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
};

/// The bones of every character, in the order of their numbers.
enum Bone : uint16_t {
    // The numbers index BONE_NAMES, BONE_PARENTS and Skeleton, so a bone put in between has to
    // take the same place in both tables.
    Null,
    Hip,
    Spine00,
    Spine01,
    Neck00,
    Head,
    Shoulder_R,
    Arm_R,
    Forearm_R,
    Hand_R,
    Arm_L,
    Forearm_L,
    Hand_L,
    Upleg_R,
    Leg_R,
    Foot_R,
    Toebase_R,
    Upleg_L,
    Leg_L,
    Foot_L,
    Toebase_L,
    // Ends the bones that every figure has: 21, which is then also the number of HairRoot. A count
    // of BONE_COUNT leaves the hair out, and one of ALL_BONES, 24, takes it in.
    BONE_COUNT,
    // The chain of a ponytail, which the game swings as springs.
    HairRoot = BONE_COUNT,
    HairMid,
    HairTip,
    ALL_BONES
};

constexpr std::array<const char*, ALL_BONES> BONE_NAMES{
    "bn_null",       "bn_hip",     "bn_spine00",   "bn_spine01", "bn_neck00",    "bn_head",
    "bn_shoulder_R", "bn_arm_R",   "bn_forearm_R", "bn_hand_R",  "bn_arm_L",     "bn_forearm_L",
    "bn_hand_L",     "bn_upleg_R", "bn_leg_R",     "bn_foot_R",  "bn_toebase_R", "bn_upleg_L",
    "bn_leg_L",      "bn_foot_L",  "bn_toebase_L", "sp_hair0",   "sp_hair1",     "sp_hair2"};

// Each parent has a lower number than its child, so the first 21 entries make a whole tree without
// the hair. The left arm hangs straight from Spine01, as only the right side has a shoulder bone.
constexpr std::array<int, ALL_BONES> BONE_PARENTS{
    -1,        Null, Hip,     Spine00, Spine01, Neck00, Spine01, Shoulder_R, Arm_R,  Forearm_R, Spine01,  Arm_L,
    Forearm_L, Hip,  Upleg_R, Leg_R,   Foot_R,  Hip,    Upleg_L, Leg_L,      Foot_L, Head,      HairRoot, HairMid};

// Lengths are in metres, the unit of glTF, and `build` is a bare factor. The defaults stand in for
// what a description leaves out.
struct Proportions {
    float height = 1.7f;
    float shoulders = 0.2f; ///< From the middle to the shoulder joint.
    float hips = 0.1f;      ///< From the middle to the hip joint.
    float head = 0.13f;     ///< The head's radius.
    float limbs = 0.045f;   ///< The upper arm's radius.
    float build = 1;        ///< How deep and broad the body is.
};

using Skeleton = std::array<Vec3, ALL_BONES>;

// A figure is built facing +z, the way one thinks of it, and stored turned round to face -z, the front of every
// model in battle, where a fighter faces its way along x by looking its back along it. The turn and glTF's other
// handedness (which the game takes back by mirroring x) together mirror z.

Vec3 ToStored(Vec3 p) {
    return {p.x, p.y, -p.z};
}

/// The same turn and mirror for a rotation, as the four numbers of a glTF rotation.
std::array<float, 4> ToStored(Quat q) {
    // Mirroring z keeps a turn about z and reverses those about x and y: 90 degrees about y, (0,
    // 0.707, 0, 0.707), is stored as (0, -0.707, 0, 0.707).
    return {-q.x, -q.y, q.z, q.w};
}

/// The middle of the head, which sits on the top of the figure.
Vec3 HeadCentre(const Proportions& p) {
    // The skin reaches 1.1 radii above this point, so 1.12 leaves its top just under `height`: by
    // default the centre is at 1.554 and the top at 1.697.
    return {0, p.height - p.head * 1.12f, 0.012f};
}

// Gives each joint in the space of the whole figure, not relative to its parent; MakeSkeletonNodes
// takes the differences later. Heights are shares of the figure's height, but `shoulders` and
// `hips` are used as they are, so a taller figure does not become broader by itself.
Skeleton MakeSkeleton(const Proportions& p) {
    const float h = p.height;
    Skeleton at;
    at[Null] = {0, 0, 0};
    at[Hip] = {0, 0.52f * h, 0};
    at[Spine00] = {0, 0.6f * h, 0};
    at[Spine01] = {0, 0.7f * h, 0};
    at[Neck00] = {0, 0.8f * h, 0};
    at[Head] = {0, 0.835f * h, 0};
    at[Shoulder_R] = {0.05f, 0.79f * h, 0};
    for (const float side : {1.0f, -1.0f}) {
        const bool right = side > 0;
        at[right ? Arm_R : Arm_L] = {side * p.shoulders, 0.79f * h, 0};
        // The elbow lies a little behind the shoulder and the hand a little before it, so the arm
        // is slightly bent at rest. The knee bends the other way.
        at[right ? Forearm_R : Forearm_L] = {side * (p.shoulders + 0.02f), 0.625f * h, -0.01f};
        at[right ? Hand_R : Hand_L] = {side * (p.shoulders + 0.035f), 0.47f * h, 0.01f};
        at[right ? Upleg_R : Upleg_L] = {side * p.hips, 0.5f * h, 0};
        at[right ? Leg_R : Leg_L] = {side * p.hips, 0.27f * h, 0.01f};
        at[right ? Foot_R : Foot_L] = {side * p.hips, 0.045f * h, -0.01f};
        at[right ? Toebase_R : Toebase_L] = {side * p.hips, 0.012f * h, 0.09f * h / 1.7f};
    }
    // 1.16 and 1.07 are the radii of the hair in AddHair, and have to follow if those change. 0.35
    // and 0.9 are shares of them, whose squares add up to about 0.93, below 1, so the root lies
    // just inside the hair.
    at[HairRoot] = HeadCentre(p) + Vec3{0, p.head * 1.16f * 0.35f, -p.head * 1.07f * 0.9f};
    at[HairTip] = at[HairRoot] + Vec3{0, -p.head * 3.4f, -p.head * 0.55f};
    at[HairMid] = (at[HairRoot] + at[HairTip]) * 0.5f;
    return at;
}

/// One skinned mesh as glTF wants its numbers.
struct MeshData {
    // Appends to all vertex arrays at once, which keeps them in step: vertex i owns three floats
    // in positions and normals, two in uvs, and four entries in colors, joints and weights.
    // `blend` is the share of `other` and has to lie between 0 and 1, so that the weights add up
    // to 1.
    void AddVertex(Vec3 p, Vec3 n, float u, float v, Rgba c, uint16_t bone, uint16_t other = 0, float blend = 0) {
        const Vec3 stored = ToStored(p);
        const Vec3 stored_normal = ToStored(n);
        positions.insert(positions.end(), {stored.x, stored.y, stored.z});
        normals.insert(normals.end(), {stored_normal.x, stored_normal.y, stored_normal.z});
        uvs.insert(uvs.end(), {u, v});
        colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
        joints.insert(joints.end(), {bone, other, 0, 0});
        weights.insert(weights.end(), {1 - blend, blend, 0, 0});
    }

    /// Turned so that it is clockwise seen from outside, as the game draws, and written the other way round, as
    /// glTF stores it.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        // The mirror is its own inverse.
        const auto at = [&](uint32_t i) {
            return ToStored(Vec3{positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
        };
        // The sign tells which way round the corners run, so callers may name them in either
        // order. `outward` has to be in the figure's own space, like the points that `at` gives
        // back. A triangle without area, as at the tip of a tube, gives 0 and stays as it is.
        if (Dot(Cross(at(b) - at(a), at(c) - at(a)), outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {c, b, a});
    }

    uint32_t Count() const { return uint32_t(positions.size() / 3); }

    std::vector<float> positions, normals, uvs, colors, weights;
    std::vector<uint16_t> joints;
    std::vector<uint32_t> indices;
};

/// A ring of a tube: where along it (0 at the start, 1 at the end) and how wide.
struct Ring {
    // May lie below 0 or above 1, as the caps of a limb reach beyond its joints.
    float t = 0;
    float radius = 0;
};

/// How one tube is drawn and which bones move it.
struct Tube {
    Vec3 from;
    Vec3 to;
    std::vector<Ring> rings;
    // This and `deep` multiply the radius of each ring, so a ball can use rings of radius 1 and
    // give its true size here.
    float wide = 1; ///< Across the body.
    float deep = 1; ///< Front to back.
    Rgba color;
    uint16_t bone = Null;
    uint16_t parent = Null; ///< Shares the first part of the tube, so that a joint bends smoothly.
    // With 0.25, a ring at 0 belongs to the parent, one at 0.125 to both by half, and one from
    // 0.25 on to `bone` alone. 0 gives the whole tube to `bone`.
    float blend = 0;        ///< How far along the parent lets go.
    float arc_from = 0;     ///< A part of the round only, in turns from the front.
    float arc_to = 1;
};

/// A round end from `radius` to a point, `length` along a tube of `span`.
void AddCap(std::vector<Ring>& rings, float radius, float span, bool at_start) {
    // Four rings make a quarter circle. `along` is divided by `span` because rings are placed in
    // shares of the tube: a radius of 0.05 on a span of 0.2 puts the tip at -0.25 or 1.25. The
    // span must not be 0.
    for (int step = 0; step <= 3; ++step) {
        const float angle = float(at_start ? step : 3 - step) / 3 * PI / 2;
        const float along = radius * std::cos(angle) / span;
        rings.push_back({at_start ? -along : 1 + along, radius * std::sin(angle)});
    }
}

/// A limb from one joint to the next, rounded at both ends.
std::vector<Ring> Capsule(float start_radius, float end_radius, float span) {
    // The caps bring the rings at 0 and 1 themselves, so the loop adds only those at 0.25, 0.5 and
    // 0.75, eleven in all. They have to come in order, as AddTube joins each ring to the next.
    std::vector<Ring> rings;
    AddCap(rings, start_radius, span, true);
    for (int step = 1; step < 4; ++step) {
        const float t = float(step) / 4;
        rings.push_back({t, start_radius + (end_radius - start_radius) * t});
    }
    AddCap(rings, end_radius, span, false);
    return rings;
}

/// A round body between two poles.
std::vector<Ring> Ball(float from_degrees = 0, float to_degrees = 180) {
    std::vector<Ring> rings;
    for (int step = 0; step <= 10; ++step) {
        // Even steps of angle, not of height, put the rings closer together near the poles: 0
        // degrees give t 0 and radius 0, and 90 give 0.5 and 1.
        const float angle = (from_degrees + (to_degrees - from_degrees) * float(step) / 10) * PI / 180;
        rings.push_back({(1 - std::cos(angle)) / 2, std::sin(angle)});
    }
    return rings;
}

// Lays a grid with one row for each ring and one column for each step round, and joins neighbours
// with two triangles to a square. The ends are not closed: a tube is open where its first or last
// ring has a radius, as hems and sleeves are. `from` and `to` must differ, or there is no axis.
void AddTube(MeshData& mesh, const Tube& tube) {
    const Vec3 axis = (tube.to - tube.from).Normalized();
    const float span = (tube.to - tube.from).Length();
    const Vec3 forward{0, 0, 1};
    // Finds two directions across the axis that do not depend on which way the tube runs: an
    // upright one gets +x and +z both upwards and downwards, so arcs keep their place. For a tube
    // along z, such as the barrel of the popgun, the cross product vanishes and +x stands in.
    Vec3 side = Cross(axis, forward);
    side = side.Length() > 1e-3f ? side.Normalized() : Vec3{1, 0, 0};
    if (side.x < 0) side = side * -1;
    const Vec3 front = Cross(side, axis).Normalized() * (Dot(Cross(side, axis), forward) < 0 ? -1.0f : 1.0f);
    const bool closed = tube.arc_from == 0 && tube.arc_to == 1;
    // A closed ring comes back to its first column and needs 16 vertices. A part of the round has
    // two free edges, so its 8 steps need 9.
    const int columns = closed ? SIDES : SIDES / 2 + 1;

    const uint32_t first = mesh.Count();
    for (const Ring& ring : tube.rings) {
        const Vec3 centre = tube.from + axis * (ring.t * span);
        // The cap before the start has a negative `t`, which the clamp turns into 0, so it moves
        // wholly with the parent.
        const float blend = tube.blend > 0 ? 1 - std::clamp(ring.t / tube.blend, 0.0f, 1.0f) : 0;
        for (int column = 0; column < columns; ++column) {
            const float turn =
                tube.arc_from + (tube.arc_to - tube.arc_from) * float(column) / float(closed ? SIDES : columns - 1);
            const float angle = 2 * PI * turn;
            // Turn 0 is the front, a quarter is the figure's right.
            const Vec3 offset = front * (std::cos(angle) * tube.deep) + side * (std::sin(angle) * tube.wide);
            // The normal of an ellipse does not follow the offset: dividing by `deep` and `wide`,
            // where the offset multiplies, turns it towards the flatter side. Neither may be 0.
            const Vec3 normal =
                (front * (std::cos(angle) / tube.deep) + side * (std::sin(angle) / tube.wide)).Normalized();
            mesh.AddVertex(centre + offset * ring.radius, normal, turn, ring.t, tube.color, tube.bone, tube.parent,
                           blend);
        }
    }
    for (size_t ring = 0; ring + 1 < tube.rings.size(); ++ring) {
        for (int column = 0; column < (closed ? SIDES : columns - 1); ++column) {
            // The remainder leads column 16 of a closed ring back to column 0. In an open one the
            // last column is 8 of 9, so it changes nothing.
            const auto index = [&](size_t r, int c) {
                return first + uint32_t(r * size_t(columns) + size_t(c % columns));
            };
            const uint32_t a = index(ring, column), b = index(ring, column + 1);
            const uint32_t c = index(ring + 1, column), d = index(ring + 1, column + 1);
            const auto normal_at = [&](uint32_t i) {
                return ToStored(Vec3{mesh.normals[3 * i], mesh.normals[3 * i + 1], mesh.normals[3 * i + 2]});
            };
            // The normals are turned back to the figure's space, where AddTriangle compares, and
            // their sum points out of the middle of the square.
            const Vec3 outward = normal_at(a) + normal_at(b) + normal_at(c) + normal_at(d);
            mesh.AddTriangle(a, b, d, outward);
            mesh.AddTriangle(a, d, c, outward);
        }
    }
}

/// An ellipsoid around `centre`.
void AddBall(MeshData& mesh, Vec3 centre, Vec3 radii, Rgba color, uint16_t bone, float from_degrees = 0,
             float to_degrees = 180) {
    // The tube runs from pole to pole, so `radii.y` sets its length. Callers count degrees from
    // the top pole but Ball from the bottom one, hence the subtraction below: 0 to 62 becomes 118
    // to 180, the part above about 0.73 of the height.
    Tube tube{.from = centre - Vec3{0, radii.y, 0}, .to = centre + Vec3{0, radii.y, 0}};
    // The rings run from the bottom pole up.
    for (const Ring& ring : Ball(180 - to_degrees, 180 - from_degrees)) tube.rings.push_back(ring);
    tube.wide = radii.x;
    tube.deep = radii.z;
    tube.color = color;
    tube.bone = bone;
    AddTube(mesh, tube);
}

struct Figure {
    Proportions proportions;
    std::map<std::string, Rgba> palette;
    std::string hair;
    std::string clothes;
    std::string prop;

    Rgba Color(const std::string& name) const { return palette.at(name); }
};

Figure ReadFigure(const Source& source) {
    Figure figure;
    if (const Source* p = source.Find("proportions")) {
        const auto number = [&](const char* key, float& value) {
            if (const Source* found = p->Find(key)) value = float(found->AsNumber());
        };
        number("height", figure.proportions.height);
        number("shoulders", figure.proportions.shoulders);
        number("hips", figure.proportions.hips);
        number("head", figure.proportions.head);
        number("limbs", figure.proportions.limbs);
        number("build", figure.proportions.build);
    }
    // These seven are the only names a description may set, and filling them in first means that
    // Color finds each of them.
    figure.palette = {{"skin", {0.95f, 0.79f, 0.65f, 1}},  {"hair", {0.2f, 0.19f, 0.29f, 1}},
                      {"top", {0.78f, 0.27f, 0.24f, 1}},   {"bottom", {0.17f, 0.21f, 0.31f, 1}},
                      {"shoes", {0.12f, 0.12f, 0.14f, 1}}, {"accent", {0.95f, 0.79f, 0.3f, 1}},
                      {"eyes", {0.14f, 0.15f, 0.23f, 1}}};
    if (const Source* palette = source.Find("palette")) {
        for (const Source::Member& member : palette->members) {
            if (!figure.palette.contains(member.key)) member.value.Fail("there is no colour " + member.key);
            figure.palette[member.key] = ReadColor(member.value);
        }
    }
    // The fallback is checked like any other value, so it has to be among the allowed words.
    // Nothing is returned after the failure, so this relies on Fail not coming back. "short" and
    // "none" have no branch in AddHair and AddProp: they add nothing.
    const auto choice = [&](const char* key, std::string fallback, std::initializer_list<const char*> allowed) {
        const Source* found = source.Find(key);
        const std::string value = found ? found->AsText() : fallback;
        for (const char* each : allowed) {
            if (value == each) return value;
        }
        (found ? *found : source).Fail(Format("{0} cannot be \"{1}\"", key, value));
    };
    figure.hair = choice("hair", "short", {"short", "spiky", "long", "bun", "ponytail"});
    figure.clothes = choice("clothes", "jacket", {"jacket", "robe", "dress", "vest"});
    figure.prop =
        choice("prop", "none", {"none", "sword", "staff", "shield", "glaive", "popgun", "gauntlets", "lantern"});
    return figure;
}

void AddLimb(MeshData& mesh, Vec3 from, Vec3 to, float r0, float r1, Rgba color, uint16_t bone, uint16_t parent,
             float wide = 1, float deep = 1) {
    // The caps come out round only if they are given the true distance between the joints.
    const float span = (to - from).Length();
    AddTube(mesh, {.from = from,
                   .to = to,
                   .rings = Capsule(r0, r1, span),
                   .wide = wide,
                   .deep = deep,
                   .color = color,
                   .bone = bone,
                   .parent = parent,
                   .blend = parent == bone ? 0.0f : 0.25f});
}

void AddBody(MeshData& mesh, const Figure& f, const Skeleton& at) {
    const Proportions& p = f.proportions;
    const float b = p.build;
    const Rgba skin = f.Color("skin");
    const Rgba top = f.Color("top");
    const Rgba bottom = f.Color("bottom");
    const bool bare_arms = f.clothes == "vest";
    const bool short_sleeves = f.clothes == "dress";

    // The trunk: hips, waist, chest and shoulders, wider than deep.
    Tube trunk{.from = at[Hip] - Vec3{0, 0.05f * p.height, 0}, .to = at[Neck00] + Vec3{0, 0.01f, 0}};
    const float chest = p.shoulders * 0.78f;
    // The lower rings follow `hips`, the upper ones the shoulders, and a radius of 0 closes both
    // ends. `build` leaves out the rings next to the ends, so a stout figure keeps its neck.
    trunk.rings = {{0, 0},
                   {0.02f, p.hips * 1.35f},
                   {0.25f, p.hips * 1.5f * b},
                   {0.45f, chest * 0.82f * b},
                   {0.7f, chest * b},
                   {0.88f, chest * 0.95f * b},
                   {0.97f, chest * 0.55f},
                   {1, 0}};
    trunk.deep = 0.62f;
    trunk.color = top;
    trunk.bone = Spine01;
    // The trunk bends between Hip and Spine01 over its lower 60 percent. Spine00 has no vertices
    // of its own; turning it moves the chest through its child Spine01.
    trunk.parent = Hip;
    trunk.blend = 0.6f;
    AddTube(mesh, trunk);
    // The pelvis takes the colour of the legs.
    AddBall(mesh, at[Hip] - Vec3{0, 0.02f * p.height, 0}, {p.hips * 1.55f * b, 0.07f * p.height, p.hips * 1.0f * b},
            bottom, Hip);

    // The neck starts inside the trunk and ends inside the head, which hides both its ends.
    AddLimb(mesh, at[Neck00] - Vec3{0, 0.02f, 0}, at[Head] + Vec3{0, 0.03f, 0}, p.head * 0.33f, p.head * 0.3f, skin,
            Neck00, Spine01);
    AddBall(mesh, HeadCentre(p), {p.head * 0.95f, p.head * 1.1f, p.head}, skin, Head);

    for (const bool right : {true, false}) {
        const uint16_t arm = right ? Arm_R : Arm_L, forearm = right ? Forearm_R : Forearm_L;
        const uint16_t hand = right ? Hand_R : Hand_L;
        const Rgba upper = bare_arms ? skin : top;
        const Rgba lower = bare_arms || short_sleeves ? skin : top;
        AddLimb(mesh, at[arm], at[forearm], p.limbs * b, p.limbs * 0.85f, upper, arm, right ? Shoulder_R : Spine01);
        // Starts at 0.82 where the upper arm ends at 0.85, so its round start stays within the
        // elbow.
        AddLimb(mesh, at[forearm], at[hand], p.limbs * 0.82f, p.limbs * 0.65f, lower, forearm, arm);
        if (f.clothes == "robe") {
            // Wide sleeves, open at the wrist.
            AddTube(mesh, {.from = at[forearm],
                           .to = at[hand] + (at[hand] - at[forearm]) * 0.1f,
                           .rings = {{0, p.limbs * 0.9f}, {1, p.limbs * 1.9f}},
                           .color = top,
                           .bone = forearm});
        }
        AddBall(mesh, at[hand] + (at[hand] - at[forearm]).Normalized() * (p.limbs * 0.9f),
                {p.limbs * 0.8f, p.limbs * 1.1f, p.limbs * 0.6f}, skin, hand);

        const uint16_t upleg = right ? Upleg_R : Upleg_L, leg = right ? Leg_R : Leg_L;
        const uint16_t foot = right ? Foot_R : Foot_L, toe = right ? Toebase_R : Toebase_L;
        AddLimb(mesh, at[upleg], at[leg], p.limbs * 1.5f * b, p.limbs * 1.05f, bottom, upleg, Hip);
        AddLimb(mesh, at[leg], at[foot], p.limbs * 1.05f, p.limbs * 0.75f, bottom, leg, upleg);
        // A shoe lies nearly along z, so here `deep` is its height. The 0.075 adds up the 0.045
        // behind the ankle and the 0.03 before the toe. All of it follows the foot, so turning the
        // toe bone moves no vertex.
        AddTube(mesh, {.from = at[foot] - Vec3{0, 0, 0.045f},
                       .to = at[toe] + Vec3{0, 0, 0.03f},
                       .rings = Capsule(p.limbs * 0.8f, p.limbs * 0.75f, (at[toe] - at[foot]).Length() + 0.075f),
                       .wide = 1,
                       .deep = 0.7f,
                       .color = f.Color("shoes"),
                       .bone = foot});
    }
}

void AddClothes(MeshData& mesh, const Figure& f, const Skeleton& at) {
    const Proportions& p = f.proportions;
    const Rgba top = f.Color("top");
    const Rgba accent = f.Color("accent");
    const Vec3 waist = at[Hip] + Vec3{0, 0.03f * p.height, 0};
    // `length` is a share of the height, counted down from the waist at 0.55: the jacket ends at
    // 0.38, the dress at 0.31, just above the knee, and the robe at 0.08. The cloth moves with Hip
    // alone, so a swinging leg does not take it along.
    const auto hem = [&](float length, float flare, Rgba color) {
        AddTube(mesh,
                {.from = waist,
                 .to = waist - Vec3{0, length * p.height, 0},
                 .rings = {{0, p.hips * 1.45f}, {0.3f, p.hips * (1.6f + flare * 0.3f)}, {1, p.hips * (1.7f + flare)}},
                 .wide = 1.05f * p.build,
                 .deep = 0.8f * p.build,
                 .color = color,
                 .bone = Hip});
    };
    if (f.clothes == "jacket") hem(0.17f, 0.4f, top);
    if (f.clothes == "robe") hem(0.47f, 1.3f, top);
    if (f.clothes == "dress") hem(0.24f, 1.6f, top);
    if (f.clothes == "vest") {
        for (const float side : {1.0f, -1.0f}) {
            // The pads hang on Spine01, not on the arms, so they stay in place when an arm is
            // raised.
            AddBall(mesh, at[side > 0 ? Arm_R : Arm_L] + Vec3{-side * 0.01f, 0.02f, 0},
                    {p.limbs * 1.5f, p.limbs * 1.0f, p.limbs * 1.4f}, accent, Spine01);
        }
    }
    // A belt.
    AddTube(mesh, {.from = waist - Vec3{0, 0.012f, 0},
                   .to = waist + Vec3{0, 0.012f, 0},
                   .rings = {{0, p.hips * 1.52f * p.build}, {1, p.hips * 1.52f * p.build}},
                   .deep = 0.68f,
                   .color = accent,
                   .bone = Hip});
}

void AddHair(MeshData& mesh, const Figure& f, const Skeleton& at) {
    const Proportions& p = f.proportions;
    const Rgba hair = f.Color("hair");
    const Vec3 centre = HeadCentre(p);
    // Each radius is a little larger than that of the skin in AddBody, 1.04, 1.16 and 1.07 against
    // 0.95, 1.1 and 1, so that the hair covers it.
    const Vec3 radii{p.head * 1.04f, p.head * 1.16f, p.head * 1.07f};
    // The crown down to the brow all round, and lower at the back and sides.
    AddBall(mesh, centre + Vec3{0, 0.01f, -0.006f}, radii, hair, Head, 0, 62);
    Tube back{.from = centre - Vec3{0, radii.y * 0.6f, 0.004f}, .to = centre + Vec3{0, radii.y * 0.6f, -0.004f}};
    back.rings = {{0, 0.93f}, {0.55f, 1.0f}, {1, 0.9f}};
    back.wide = radii.x;
    back.deep = radii.z;
    back.color = hair;
    back.bone = Head;
    // Leaves 72 degrees open on each side of the front, enough for the 62 that AddFace covers.
    back.arc_from = 0.2f;
    back.arc_to = 0.8f;
    AddTube(mesh, back);

    const auto lock = [&](Vec3 root, Vec3 tip, float radius, uint16_t bone, uint16_t parent) {
        AddTube(mesh, {.from = root,
                       .to = tip,
                       .rings = {{0, radius}, {0.5f, radius * 0.75f}, {1, 0}},
                       .color = hair,
                       .bone = bone,
                       .parent = parent,
                       .blend = parent == bone ? 0.0f : 0.6f});
    };
    if (f.hair == "spiky") {
        for (int i = 0; i < 9; ++i) {
            const float turn = float(i) / 9 * 2 * PI;
            // Taking 0.35 from z leans the spikes back: the first, at the front, points to (0,
            // 0.8, 0.25), while the two nearest the back have a z of about -0.91.
            const Vec3 out{std::sin(turn) * 0.8f, 0.55f + 0.25f * std::cos(turn * 2), std::cos(turn) * 0.6f - 0.35f};
            const Vec3 root = centre + Vec3{out.x * radii.x * 0.6f, radii.y * 0.55f, out.z * radii.z * 0.5f};
            lock(root, root + out.Normalized() * (p.head * 0.95f), p.head * 0.3f, Head, Head);
        }
    } else if (f.hair == "long") {
        // Hangs from the head to the height of Spine01 and covers the back 166 degrees. It follows
        // Head alone, so it does not bend with the spine.
        Tube curtain{.from = centre + Vec3{0, radii.y * 0.3f, -0.01f}, .to = at[Spine01] + Vec3{0, 0, -p.head * 0.45f}};
        curtain.rings = {{0, 1.02f}, {0.5f, 1.08f}, {1, 1.0f}};
        curtain.wide = radii.x * 1.05f;
        curtain.deep = radii.z * 0.9f;
        curtain.color = hair;
        curtain.bone = Head;
        curtain.arc_from = 0.27f;
        curtain.arc_to = 0.73f;
        AddTube(mesh, curtain);
    } else if (f.hair == "bun") {
        AddBall(mesh, centre + Vec3{0, radii.y * 0.78f, -radii.z * 0.45f}, Vec3{1, 1, 1} * (p.head * 0.48f), hair,
                Head);
    } else if (f.hair == "ponytail") {
        // The pieces below use bones that CompileFigure writes for this word only. In another
        // figure their numbers would point past the joints of the skin.
        AddBall(mesh, at[HairRoot], Vec3{1, 1, 1} * (p.head * 0.22f), f.Color("accent"), Head);
        const float radius = p.head * 0.34f;
        AddTube(mesh, {.from = at[HairRoot],
                       .to = at[HairMid],
                       .rings = {{0, radius}, {1, radius * 0.85f}},
                       .color = hair,
                       .bone = HairRoot,
                       .parent = Head,
                       .blend = 0.3f});
        // Starts with the radius at which the upper piece ends and shares its first part with that
        // piece's bone, so the two stay joined as the tail swings. HairTip carries no vertices.
        AddTube(mesh, {.from = at[HairMid],
                       .to = at[HairTip],
                       .rings = {{0, radius * 0.85f}, {0.6f, radius * 0.6f}, {1, 0}},
                       .color = hair,
                       .bone = HairMid,
                       .parent = HairRoot,
                       .blend = 0.3f});
    }
}

void AddProp(MeshData& mesh, const Figure& f, const Skeleton& at) {
    const Proportions& p = f.proportions;
    // Props are placed in the rest pose, where the arm hangs down and +z is ahead, and then follow
    // the bone they are tied to. The grip lies 1.1 limb radii beyond the wrist, in the middle of
    // the fist.
    const Vec3 grip = at[Hand_R] + (at[Hand_R] - at[Forearm_R]).Normalized() * (p.limbs * 1.1f) + Vec3{0, 0, 0.02f};
    const Rgba accent = f.Color("accent");
    const Rgba steel{0.8f, 0.84f, 0.9f, 1};
    if (f.prop == "sword") {
        // The last number given to Capsule is the distance between `from` and `to`, here 0.06 +
        // 0.05. It has to change with them, or the ends are no longer round.
        AddTube(mesh, {.from = grip + Vec3{0, 0.06f, 0},
                       .to = grip - Vec3{0, 0.05f, 0},
                       .rings = Capsule(0.018f, 0.018f, 0.11f),
                       .color = f.Color("shoes"),
                       .bone = Hand_R});
        AddTube(mesh, {.from = grip - Vec3{0.07f, 0.07f, 0},
                       .to = grip + Vec3{0.07f, -0.07f, 0},
                       .rings = Capsule(0.016f, 0.016f, 0.14f),
                       .color = accent,
                       .bone = Hand_R});
        // At rest the blade points to the ground. `deep` makes it a flat strip, 0.064 wide and
        // about 0.012 thick.
        AddTube(mesh, {.from = grip - Vec3{0, 0.07f, 0},
                       .to = grip - Vec3{0, 0.82f, -0.02f},
                       .rings = {{0, 0.032f}, {0.9f, 0.03f}, {1, 0}},
                       .wide = 1,
                       .deep = 0.18f,
                       .color = steel,
                       .bone = Hand_R});
    } else if (f.prop == "staff") {
        // By default the grip is about 0.75 above the ground, so the staff just reaches it.
        AddTube(mesh, {.from = grip - Vec3{0, 0.75f, 0},
                       .to = grip + Vec3{0, 0.85f, 0},
                       .rings = Capsule(0.022f, 0.026f, 1.6f),
                       .color = {0.45f, 0.3f, 0.2f, 1},
                       .bone = Hand_R});
        AddBall(mesh, grip + Vec3{0, 0.9f, 0}, {0.07f, 0.07f, 0.07f}, accent, Hand_R);
    } else if (f.prop == "glaive") {
        // A long shaft with a curved blade on top: the reach of a weapon that keeps trouble at a distance.
        AddTube(mesh, {.from = grip - Vec3{0, 0.55f, 0},
                       .to = grip + Vec3{0, 0.95f, 0},
                       .rings = Capsule(0.02f, 0.024f, 1.5f),
                       .color = {0.42f, 0.3f, 0.22f, 1},
                       .bone = Hand_R});
        AddTube(mesh, {.from = grip + Vec3{0, 0.9f, 0},
                       .to = grip + Vec3{0.05f, 1.32f, 0},
                       .rings = {{0, 0.05f}, {0.45f, 0.07f}, {1, 0}},
                       .wide = 1,
                       .deep = 0.2f,
                       .color = steel,
                       .bone = Hand_R});
        AddBall(mesh, grip + Vec3{0, 0.9f, 0}, {0.045f, 0.03f, 0.045f}, accent, Hand_R);
    } else if (f.prop == "popgun") {
        // A cork gun held low, its barrel along the facing.
        AddTube(mesh, {.from = grip + Vec3{0, 0.02f, 0},
                       .to = grip - Vec3{0, 0.09f, -0.02f},
                       .rings = Capsule(0.022f, 0.02f, 0.11f),
                       .color = {0.42f, 0.3f, 0.22f, 1},
                       .bone = Hand_R});
        // Subtracting a negative z moves forwards: the barrel runs from 0.06 behind the grip to
        // 0.34 ahead, and the cork sits at 0.37.
        AddTube(mesh, {.from = grip - Vec3{0, 0.1f, 0.06f},
                       .to = grip - Vec3{0, 0.1f, -0.34f},
                       .rings = {{0, 0.03f}, {0.8f, 0.032f}, {1, 0.04f}},
                       .color = accent,
                       .bone = Hand_R});
        AddBall(mesh, grip - Vec3{0, 0.1f, -0.37f}, {0.035f, 0.035f, 0.03f}, {0.86f, 0.7f, 0.5f, 1}, Hand_R);
    } else if (f.prop == "gauntlets") {
        // Heavy fists on both arms, from the elbow down.
        for (const auto& [forearm, hand] : {std::pair{Forearm_R, Hand_R}, std::pair{Forearm_L, Hand_L}}) {
            const Vec3 along = (at[hand] - at[forearm]).Normalized();
            AddTube(mesh, {.from = at[forearm] + along * 0.05f,
                           .to = at[hand],
                           .rings = Capsule(p.limbs * 1.5f, p.limbs * 1.9f, (at[hand] - at[forearm]).Length()),
                           .color = steel,
                           .bone = forearm});
            AddBall(mesh, at[hand] + along * (p.limbs * 1.6f), Vec3{1, 1, 1} * (p.limbs * 2.3f), accent, hand);
        }
    } else if (f.prop == "lantern") {
        // A lantern in the left hand, its flame lit.
        const Vec3 hold = at[Hand_L] + (at[Hand_L] - at[Forearm_L]).Normalized() * (p.limbs * 1.1f) + Vec3{0, 0, 0.02f};
        AddTube(mesh, {.from = hold,
                       .to = hold - Vec3{0, 0.08f, 0},
                       .rings = Capsule(0.008f, 0.008f, 0.08f),
                       .color = f.Color("shoes"),
                       .bone = Hand_L});
        AddTube(mesh, {.from = hold - Vec3{0, 0.08f, 0},
                       .to = hold - Vec3{0, 0.26f, 0},
                       .rings = {{0, 0.05f}, {0.15f, 0.07f}, {0.85f, 0.07f}, {1, 0.05f}},
                       .color = {0.3f, 0.26f, 0.22f, 1},
                       .bone = Hand_L});
        // Its radius of 0.075 is slightly more than the 0.07 of the case, so the flame shows all
        // round, halfway between the ends at 0.08 and 0.26.
        AddBall(mesh, hold - Vec3{0, 0.17f, 0}, {0.075f, 0.075f, 0.075f}, {1.0f, 0.85f, 0.4f, 1}, Hand_L);
    } else if (f.prop == "shield") {
        // The tube runs along x and is only 0.045 long with a radius of 0.25, so it makes a disc.
        // Left is -x, so the subtraction moves it outwards from the arm.
        const Vec3 arm = (at[Forearm_L] + at[Hand_L]) * 0.5f - Vec3{p.limbs * 1.6f, 0, 0};
        AddTube(mesh, {.from = arm - Vec3{0.03f, 0, 0},
                       .to = arm + Vec3{0.015f, 0, 0},
                       .rings = {{0, 0}, {0.2f, 0.24f}, {0.8f, 0.25f}, {1, 0}},
                       .wide = 1,
                       .deep = 1.0f,
                       .color = accent,
                       .bone = Forearm_L});
    }
}

/// The front of the head, in front of its skin, for the face's quarter of the atlas.
void AddFace(MeshData& mesh, const Figure& f) {
    const Proportions& p = f.proportions;
    const Vec3 centre = HeadCentre(p);
    // Repeats the skin's radii from AddBody, 1.5 percent larger. On the very same surface the two
    // would flicker through each other.
    const Vec3 radii{p.head * 0.95f * 1.015f, p.head * 1.1f * 1.015f, p.head * 1.015f};
    constexpr int COLUMNS = 12;
    constexpr int ROWS = 10;
    constexpr float AROUND = 62; // degrees to each side
    constexpr float ABOVE = 28;  // degrees up
    constexpr float BELOW = -42; // degrees down
    const uint32_t first = mesh.Count();
    for (int row = 0; row <= ROWS; ++row) {
        // The rows climb from -42 to 28 degrees, so the middle of the picture lies at -7. Of its
        // 256 pixels, y 118, where the open eyes are, comes to about -4 degrees, and y 186, by the
        // calm mouth, to about -23.
        const float up = (BELOW + (ABOVE - BELOW) * float(row) / ROWS) * PI / 180;
        for (int column = 0; column <= COLUMNS; ++column) {
            const float side = (-AROUND + 2 * AROUND * float(column) / COLUMNS) * PI / 180;
            const Vec3 unit{std::cos(up) * std::sin(side), std::sin(up), std::cos(up) * std::cos(side)};
            const Vec3 point = centre + Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
            // The top left quarter of the atlas, whose top is the brow. The figure's right is the picture's left.
            const float u = 0.5f * float(column) / COLUMNS;
            // Rows climb while v runs down the picture, so the lowest row gets 0.5 and the highest
            // 0. As u and v end at 0.5, the mesh shows the first expression; the others lie half a
            // texture further on.
            const float v = 0.5f * (1 - float(row) / ROWS);
            // White, because glTF multiplies the colour of the vertex with the texture.
            mesh.AddVertex(point, unit, u, v, {1, 1, 1, 1}, Head);
        }
    }
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const auto index = [&](int r, int c) { return first + uint32_t(r * (COLUMNS + 1) + c); };
            // Straight ahead will do for the whole patch, as no part of it is turned 90 degrees
            // from the front.
            const Vec3 outward{0, 0, 1};
            mesh.AddTriangle(index(row, column), index(row, column + 1), index(row + 1, column + 1), outward);
            mesh.AddTriangle(index(row, column), index(row + 1, column + 1), index(row + 1, column), outward);
        }
    }
}

std::string Hex(Rgba c) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string hex = "#";
    for (const float value : {c.r, c.g, c.b}) {
        // Without the clamp a value above 1 would lead past the sixteen digits. 0.95 becomes 242,
        // written f2, and alpha is dropped.
        const auto byte = size_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        hex += DIGITS[byte / 16];
        hex += DIGITS[byte % 16];
    }
    return hex;
}

/// The four expressions, 256 pixels each: calm, hurt, glad and fierce, in the order of the face types.
std::string DrawFaceAtlas(const Figure& f) {
    // The same colour fills the background of the picture and the head behind it, so that the edge
    // of the face does not stand out.
    const std::string skin = Hex(f.Color("skin"));
    const std::string eyes = Hex(f.Color("eyes"));
    const std::string cheek = Hex({f.Color("skin").r, f.Color("skin").g * 0.78f, f.Color("skin").b * 0.78f, 1});
    const std::string ink = "#2a2026";
    // Each expression: eyes, brows and mouth in a 256 square whose middle is the middle of the face.
    const auto open_eyes = Format(
        R"(<ellipse cx="88" cy="118" rx="15" ry="21" fill="{0}"/><ellipse cx="168" cy="118" rx="15" ry="21" fill="{0}"/>
        <circle cx="93" cy="110" r="6" fill="#ffffff"/><circle cx="173" cy="110" r="6" fill="#ffffff"/>)",
        eyes);
    const std::array<std::string, 4> faces{
        open_eyes +
            Format(
                R"(<path d="M66 84 Q88 74 110 82 M146 82 Q168 74 190 84" stroke="{0}" stroke-width="6" fill="none" stroke-linecap="round"/>
            <path d="M112 186 Q128 196 144 186" stroke="{0}" stroke-width="5" fill="none" stroke-linecap="round"/>)",
                ink),
        Format(
            R"(<path d="M70 108 L104 122 L70 134 M186 108 L152 122 L186 134" stroke="{0}" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
            <path d="M66 88 L108 98 M190 88 L148 98" stroke="{0}" stroke-width="6" stroke-linecap="round"/>
            <ellipse cx="128" cy="192" rx="15" ry="19" fill="{0}"/>)",
            ink),
        Format(
            R"(<path d="M70 124 Q88 100 106 124 M150 124 Q168 100 186 124" stroke="{0}" stroke-width="7" fill="none" stroke-linecap="round"/>
            <path d="M100 176 Q128 214 156 176 Z" fill="{0}"/><ellipse cx="62" cy="160" rx="16" ry="9" fill="{1}"/><ellipse cx="194" cy="160" rx="16" ry="9" fill="{1}"/>)",
            ink, cheek),
        open_eyes +
            Format(R"(<path d="M62 80 L110 100 M194 80 L146 100" stroke="{0}" stroke-width="8" stroke-linecap="round"/>
            <path d="M104 188 L152 182" stroke="{0}" stroke-width="6" stroke-linecap="round"/>)",
                   ink)};
    std::string svg = Format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512"><rect width="512" height="512" fill="{0}"/>)",
        skin);
    for (size_t i = 0; i < faces.size(); ++i) {
        // The raw string needs the delimiter svg, because its text holds a closing bracket
        // followed by a quotation mark, which would end a plain one. The numbers put face 1 at
        // (256, 0) and face 2 at (0, 256).
        svg += Format(R"svg(<g transform="translate({0} {1})">{2}</g>)svg", i % 2 * 256, i / 2 * 256, faces[i]);
    }
    return svg + "</svg>";
}

/// The first `count` bones.
void MakeSkeletonNodes(const Skeleton& at, int count, Json& nodes) {
    // `nodes` has to come in empty, or the numbers of the nodes would no longer be those of the
    // bones.
    for (int bone = 0; bone < count; ++bone) {
        const int parent = BONE_PARENTS[size_t(bone)];
        // glTF places a node relative to its parent: by default Spine01 is 1.19 high, but gets the
        // 0.17 by which it stands above Spine00.
        const Vec3 local = ToStored(parent < 0 ? at[size_t(bone)] : at[size_t(bone)] - at[size_t(parent)]);
        Json node = Json::MakeObject(
            {{"name", BONE_NAMES[size_t(bone)]}, {"translation", Json::MakeArray({local.x, local.y, local.z})}});
        Json children = Json::MakeArray();
        for (int child = 0; child < count; ++child) {
            if (BONE_PARENTS[size_t(child)] == bone) children.Append(child);
        }
        // glTF allows no empty list of children, so the last bone of a chain goes without one.
        if (!children.Items().empty()) node.Set("children", children);
        nodes.Append(node);
    }
}

Json WriteMesh(GlbWriter& writer, const MeshData& mesh, const std::string& name, int material) {
    // Each Add gives the number by which the JSON refers to that array. Its last argument counts
    // the numbers in one element and has to fit the type before it.
    const Json attributes = Json::MakeObject({{"POSITION", writer.Add(mesh.positions, "VEC3", 3)},
                                              {"NORMAL", writer.Add(mesh.normals, "VEC3", 3)},
                                              {"TEXCOORD_0", writer.Add(mesh.uvs, "VEC2", 2)},
                                              {"COLOR_0", writer.Add(mesh.colors, "VEC4", 4)},
                                              {"JOINTS_0", writer.Add(mesh.joints, "VEC4", 4)},
                                              {"WEIGHTS_0", writer.Add(mesh.weights, "VEC4", 4)}});
    const int indices = writer.Add(mesh.indices, "SCALAR", 1);
    return Json::MakeObject(
        {{"name", name},
         {"primitives", Json::MakeArray({Json::MakeObject(
                            {{"attributes", attributes}, {"indices", indices}, {"material", material}})})}});
}

/// The key poses by name: for each bone that a pose turns, its Euler angles in degrees.
using Poses = std::map<std::string, std::map<std::string, Vec3>>;

void ReadPoses(const Source& source, Poses& poses) {
    // Merges bone by bone, so a second call changes only what it names: if a shared pose turns
    // head and hip and the figure's own version just the head, the hip keeps its shared angles.
    for (const Source::Member& pose : source.members) {
        for (const Source::Member& bone : pose.value.members) {
            if (std::ranges::find(BONE_NAMES, bone.key) == BONE_NAMES.end())
                bone.value.Fail("there is no bone " + bone.key);
            const std::vector<double> angles = bone.value.AsNumbers(3);
            poses[pose.key][bone.key] = {float(angles[0]), float(angles[1]), float(angles[2])};
        }
    }
}

} // namespace

void CompileFigure(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    const Source source = Source::Load(file);
    const Figure figure = ReadFigure(source);
    const Skeleton at = MakeSkeleton(figure.proportions);
    const std::string name = std::filesystem::path(path).filename();

    MeshData body;
    AddBody(body, figure, at);
    AddClothes(body, figure, at);
    AddHair(body, figure, at);
    AddProp(body, figure, at);
    // The face is a mesh of its own because its material has the texture, while the body shows
    // only the colours of its vertices.
    MeshData face;
    AddFace(face, figure);

    // Only a figure with a ponytail has the bones that swing.
    const int bones = figure.hair == "ponytail" ? int(ALL_BONES) : int(BONE_COUNT);
    GlbWriter writer;
    Json nodes = Json::MakeArray();
    MakeSkeletonNodes(at, bones, nodes);
    // The nodes of the meshes come right after the bones, as 21 and 22, or 24 and 25 with a
    // ponytail. The scene below counts on that with `bones` and `bones + 1`.
    nodes.Append(Json::MakeObject({{"name", name + "_body"}, {"mesh", 0}, {"skin", 0}}));
    nodes.Append(Json::MakeObject({{"name", name + "_face"}, {"mesh", 1}, {"skin", 0}}));

    std::vector<float> inverse_binds;
    Json joints = Json::MakeArray();
    for (int bone = 0; bone < bones; ++bone) {
        // No bone is turned at rest, so undoing the rest pose only takes a shift back by the
        // joint's place in the whole figure. glTF stores matrices by columns, which puts the shift
        // in the last four numbers.
        const Vec3 joint = ToStored(at[size_t(bone)]);
        inverse_binds.insert(inverse_binds.end(),
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -joint.x, -joint.y, -joint.z, 1});
        joints.Append(bone);
    }

    const Json meshes =
        Json::MakeArray({WriteMesh(writer, body, name + "_body", 0), WriteMesh(writer, face, name + "_face", 1)});
    const int binds = writer.Add(inverse_binds, "MAT4", 16);
    // The picture goes into the same binary, so the model needs no image file beside it.
    const int atlas = writer.AddView(RenderSvg(build, DrawFaceAtlas(figure), {file}));

    Json model = Json::MakeObject(
        {{"asset", Json::MakeObject({{"version", "2.0"}, {"generator", "vorpa-content figures"}})},
         {"scenes", Json::MakeArray({Json::MakeObject({{"nodes", Json::MakeArray({0, bones, bones + 1})}})})},
         {"nodes", nodes},
         {"skins", Json::MakeArray({Json::MakeObject({{"joints", joints}, {"inverseBindMatrices", binds}})})},
         {"meshes", meshes},
         {"images", Json::MakeArray({Json::MakeObject(
                        {{"name", name + "_face"}, {"bufferView", atlas}, {"mimeType", "image/png"}})})},
         {"textures", Json::MakeArray({Json::MakeObject({{"source", 0}})})},
         {"materials",
          Json::MakeArray(
              {Json::MakeObject({{"name", "M_" + name + "_body"}}),
               Json::MakeObject({{"name", "M_" + name + "_face"},
                                 {"pbrMetallicRoughness",
                                  Json::MakeObject({{"baseColorTexture", Json::MakeObject({{"index", 0}})}})}})})}});
    assets.AddFile(path + ".glb", writer.Finish(std::move(model)), {"*"});
}

void CompileFigureClips(Build& build, const std::filesystem::path& file, const std::string& path, AssetSet& assets) {
    // Build keeps its sources in a std::map, whose entries do not move when others are added, so
    // this pointer outlives the second lookup.
    const Source* shared_poses = build.FindSource("figures/Poses.yaml");
    const Source* clips = build.FindSource("figures/Clips.yaml");
    if (!shared_poses || !clips) throw SourceError({file}, "figures/Poses.yaml and figures/Clips.yaml are missing");
    Poses poses;
    ReadPoses(*shared_poses, poses);
    const Source own = Source::Load(file);
    // Read after the shared poses, so that the figure's angles win. From here on `poses` must not
    // change, as the clips below keep pointers into it.
    if (const Source* overrides = own.Find("poses")) ReadPoses(*overrides, poses);

    // A figure's own clips come after the shared ones, and one of a shared name takes its place.
    std::vector<const Source::Member*> all;
    // `all` points into the shared source and into `own`, so both have to live until the file is
    // written.
    for (const Source::Member& clip : clips->members) all.push_back(&clip);
    if (const Source* extra = own.Find("clips")) {
        for (const Source::Member& clip : extra->members) {
            // A clip that is replaced keeps its place in the order.
            const auto same = std::find_if(all.begin(), all.end(), [&](auto* c) { return c->key == clip.key; });
            if (same != all.end())
                *same = &clip;
            else
                all.push_back(&clip);
        }
    }

    GlbWriter writer;
    Json nodes = Json::MakeArray();
    // The channels only turn bones, so the skeleton of the default proportions serves here,
    // whatever those of the figure are.
    MakeSkeletonNodes(MakeSkeleton({}), BONE_COUNT, nodes);
    Json animations = Json::MakeArray();
    for (const Source::Member* member : all) {
        const Source::Member& clip = *member;
        const Source& keys = clip.value.Require("keys");
        std::vector<float> times;
        std::vector<const std::map<std::string, Vec3>*> shown;
        for (const Source& key : keys.items) {
            if (!key.IsList() || key.items.size() != 2) key.Fail("a key is [time, pose]");
            const std::string pose = key.items[1].AsText();
            if (!poses.contains(pose)) key.items[1].Fail("there is no pose " + pose);
            times.push_back(float(key.items[0].AsNumber()));
            shown.push_back(&poses.at(pose));
        }
        // One list of times serves all bones of the clip, so each list of rotations needs exactly
        // one entry for each key.
        const int input = writer.Add(times, "SCALAR", 1);
        Json samplers = Json::MakeArray();
        Json channels = Json::MakeArray();
        for (int bone = 0; bone < BONE_COUNT; ++bone) {
            std::vector<float> rotations;
            bool turns = false;
            for (const auto* pose : shown) {
                const auto found = pose->find(BONE_NAMES[size_t(bone)]);
                // A pose that does not name the bone puts it at rest: if only the second of two
                // keys names bn_head, the head turns from rest to that angle.
                const Quat q = found == pose->end() ? Quat{} : Quat::FromEuler(found->second);
                turns |= found != pose->end();
                const std::array<float, 4> stored = ToStored(q);
                rotations.insert(rotations.end(), stored.begin(), stored.end());
            }
            // A bone that no pose of the clip names gets no channel. Leaving before the Add also
            // keeps its rotations out of the binary.
            if (!turns) continue;
            const int sampler = int(samplers.Items().size());
            samplers.Append(Json::MakeObject({{"input", input}, {"output", writer.Add(rotations, "VEC4", 4)}}));
            channels.Append(Json::MakeObject(
                {{"sampler", sampler}, {"target", Json::MakeObject({{"node", bone}, {"path", "rotation"}})}}));
        }
        Json animation = Json::MakeObject({{"name", clip.key}, {"samplers", samplers}, {"channels", channels}});
        // Only the boolean true marks a loop; another value, or none, leaves the mark out. glTF
        // keeps `extras` free for such things.
        if (const Source* loop = clip.value.Find("loop"); loop && loop->scalar.IsBool() && loop->scalar.AsBool()) {
            animation.Set("extras", Json::MakeObject({{"loop", true}}));
        }
        animations.Append(animation);
    }
    Json model = Json::MakeObject({{"asset", Json::MakeObject({{"version", "2.0"}})},
                                   {"scenes", Json::MakeArray({Json::MakeObject({{"nodes", Json::MakeArray({0})}})})},
                                   {"nodes", nodes},
                                   {"animations", animations}});
    std::vector<std::string> names;
    names.reserve(all.size());
    // In the order of the animations, with replaced and added clips included.
    for (const Source::Member* clip : all) names.push_back(clip->key);
    assets.AddFile(path + ".glb", writer.Finish(std::move(model)), names);
}
