/*
 * Builds the content that engine tests load, without touching the disk except to read the compiled
 * files. PackSamples gathers those files and a generated model into one zip, and OpenSamples opens
 * that zip from memory as a bundle. MakeColumnModel computes a skinned, animated mesh and hands
 * its arrays to a GlbWriter, whose numbering by order of adding the closing JSON relies on.
 */
#include "engine/Samples.h"

#include "base/ClientSettings.h"
#include "base/Json.h"
#include "base/Zip.h"
#include "content/GlbWriter.h"
#include "engine/math/Scalar.h"

Bytes PackSamples() {
    std::map<std::string, Bytes> files{{"Column.glb", MakeColumnModel()}};
    for (const auto& file : std::filesystem::directory_iterator(GetInstallFolder() / "test-content/resources")) {
        // The map sorts by name, whatever order the folder is listed in. A file that can't be read
        // throws here through value().
        files[file.path().filename()] = ReadFile(file).value();
    }
    return PackZip(files);
}

std::shared_ptr<Bundle> OpenSamples() {
    return Bundle::OpenMemory(PackSamples(), "samples");
}

Bytes MakeColumnModel() {
    constexpr int RINGS = 25;
    constexpr int SIDES = 24;
    std::vector<float> positions, normals, weights;
    std::vector<uint16_t> joints, indices;
    for (int ring = 0; ring < RINGS; ++ring) {
        // The rings run from pole to pole of a stretched sphere: latitude goes from -90 to 90
        // degrees, height from 0 to 3, with 1.5 at ring 12.
        const float latitude = PI * (float(ring) / (RINGS - 1) - 0.5f);
        const float height = 1.5f + 1.5f * std::sin(latitude);
        // The share of the upper bone grows between heights 1 and 2, so at 1.5 both bones pull
        // equally and the bend is smooth.
        const float upper = InverseLerp(1, 2, height);
        for (int side = 0; side < SIDES; ++side) {
            const float x = std::cos(latitude) * std::sin(2 * PI * float(side) / SIDES);
            const float z = std::cos(latitude) * std::cos(2 * PI * float(side) / SIDES);
            positions.insert(positions.end(), {x / 2, height, z / 2});
            // The column is three times as tall as wide, so the upward part of the normal is
            // divided by 3 to stay square to the surface.
            normals.insert(normals.end(), {x, std::sin(latitude) / 3, z});
            weights.insert(weights.end(), {1 - upper, upper, 0, 0});
            joints.insert(joints.end(), {0, 1, 0, 0});

            const int here = ring * SIDES + side;
            // The last side joins the first again: side 23 is followed by side 0.
            const int next = ring * SIDES + (side + 1) % SIDES;
            if (ring + 1 == RINGS) continue;
            for (const int index : {here, next, next + SIDES, here, next + SIDES, here + SIDES})
                indices.push_back(uint16_t(index));
        }
    }

    // The JSON below names these arrays by number, 0 for positions to 7 for rotations. Adding or
    // moving one means renumbering there.
    GlbWriter writer;
    writer.Add(positions, "VEC3", 3);
    writer.Add(normals, "VEC3", 3);
    writer.Add(weights, "VEC4", 4);
    writer.Add(joints, "VEC4", 4);
    writer.Add(indices, "SCALAR", 1);
    // Inverse bind matrices, column by column. The second takes away the 1.5 that the node "Top"
    // is raised by.
    writer.Add(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,     0, 1,
                                  1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1},
               "MAT4", 16);
    writer.Add(std::vector<float>{0, 1}, "SCALAR", 1);
    // Two quaternions, for the times 0 and 1: no turn, then -90 degrees about Z.
    writer.Add(std::vector<float>{0, 0, 0, 1, 0, 0, -std::sqrt(0.5f), std::sqrt(0.5f)}, "VEC4", 4);
    return writer.Finish(*Json::Parse(R"({
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0, 2]}],
        "nodes": [{"name": "Base", "children": [1]}, {"name": "Top", "translation": [0, 1.5, 0]}, {"name": "Body", "mesh": 0, "skin": 0}],
        "skins": [{"joints": [0, 1], "inverseBindMatrices": 5}],
        "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.2, 0.8, 0.5, 1]}}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "WEIGHTS_0": 2, "JOINTS_0": 3}, "indices": 4, "material": 0}]}],
        "animations": [{"name": "Bend", "samplers": [{"input": 6, "output": 7}], "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}]
    })"));
}
