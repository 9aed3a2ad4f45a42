/*
 * Checks that shapes written in text files come out as meshes with the right size, colours,
 * directions and materials. Each test writes sources into a temporary folder; Import compiles one
 * of them, packs the result in memory and returns the model from the bundle. MeshOf then digs out
 * the mesh, passing a missing model on as null. The last test runs the build itself, since it
 * wants an error where Import expects none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "base/Zip.h"
#include "content/AssetSet.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

namespace {

/// Solid models compiled from their source and imported as the battle's loaders import them.
class SolidModel : public testing::Test {
protected:
    void Write(const std::string& path, std::string_view text) {
        // The assertion leaves only this function; the test goes on.
        ASSERT_TRUE(WriteFile(folder.GetPath() / "source" / path, text));
    }

    /// The imported model of a single source file.
    Ref<SceneObject> Import(const std::string& file, const std::string& name) {
        Build build({folder.GetPath() / "source", folder.GetPath() / "output"});
        AssetSet assets;
        assets.AddSources(build, build.GetFolders().source / file);
        // The build reports its problems as a list, which appears in the test's output if there
        // are any.
        EXPECT_THAT(build.Finish(), testing::IsEmpty());
        // Kept in the fixture, so the bundle stays open while the test examines the model. The
        // next Import replaces it.
        bundle = Bundle::OpenMemory(assets.Zip(), name);
        return bundle ? bundle->Find<SceneObject>(name) : nullptr;
    }

    /// Every triangle turns clockwise about its vertices' normal, as the game draws fronts.
    static void ExpectFrontsOutward(const Mesh& mesh) {
        const std::vector<Vertex>& vertices = mesh.GetVertices();
        const std::vector<uint32_t>& indices = mesh.GetIndices();
        ASSERT_FALSE(indices.empty());
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vertex& a = vertices[indices[i]];
            // The product of two edges is perpendicular to the triangle, on the side from which
            // its corners are seen in order. It has to agree with the normal of the first corner.
            const Vector3 turn =
                Cross(vertices[indices[i + 1]].position - a.position, vertices[indices[i + 2]].position - a.position);
            // A triangle without area, such as one at the tip of a round shape, has no direction
            // to compare.
            if (turn.Length() < 1e-6f) continue;
            ASSERT_GT(Dot(turn, a.normal), 0) << "triangle " << i / 3;
        }
    }

    TemporaryFolder folder;
    std::shared_ptr<Bundle> bundle;
};

Ref<Mesh> MeshOf(const Ref<SceneObject>& model) {
    // Inactive objects are searched as well, as true asks for.
    const Ref<MeshRenderer> renderer = model ? model->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    return renderer ? renderer->mesh : nullptr;
}

} // namespace

TEST_F(SolidModel, BoxesStandWhereTheySayWithTheirFrontsOutward) {
    Write("crate.solid.yaml",
          "parts:\n"
          "  - {shape: box, at: [1, -0.25, 0], size: [4, 0.5, 2], color: '#ff0000'}\n"
          "  - {shape: box, at: [-2, 0.5, 0]}\n");
    const Ref<Mesh> mesh = MeshOf(Import("crate.solid.yaml", "crate"));
    ASSERT_TRUE(mesh);
    // Two boxes of six faces, two triangles each with three corners of its own: 2 * 6 * 2 * 3 =
    // 72.
    EXPECT_EQ(mesh->GetVertices().size(), 72u) << "flat faces of two triangles each";
    // "at" is the centre: the first box reaches from -1 to 3 in x and from -0.5 to 0 in y. The
    // second, with no size given, is one unit wide and supplies -2.5 and the top at 1.
    EXPECT_EQ(mesh->GetBounds().min, (Vector3{-2.5f, -0.5f, -1}));
    EXPECT_EQ(mesh->GetBounds().max, (Vector3{3, 1, 1}));
    // The parts keep their order, so the first vertex belongs to the red box.
    EXPECT_EQ(mesh->GetVertices()[0].color, (Color{1, 0, 0, 1}));
    ExpectFrontsOutward(*mesh);

    // The figures' faces turn the same way, which is what the game draws.
    Write("hero.figure.yaml", "proportions: {height: 1.6}");
    ExpectFrontsOutward(*MeshOf(Import("hero.figure.yaml", "hero")));
}

TEST_F(SolidModel, PanelsFaceTheCameraAndShowTheirPicture) {
    Write(
        "stages/Sky.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#3366cc"/></svg>)");
    Write("sky.solid.yaml",
          "shader: Unlit\nparts:\n  - {shape: panel, at: [0, 5, 40], size: [20, 10, 0], picture: stages/Sky.svg}\n");
    const Ref<SceneObject> model = Import("sky.solid.yaml", "sky");
    const Ref<Mesh> mesh = MeshOf(model);
    ASSERT_TRUE(mesh);
    // A panel is a single face seen from the front: two triangles and no back.
    ASSERT_EQ(mesh->GetVertices().size(), 6u);
    EXPECT_EQ(mesh->GetBounds().min, (Vector3{-10, 0, 40}));
    EXPECT_EQ(mesh->GetBounds().max, (Vector3{10, 10, 40}));
    for (const Vertex& corner : mesh->GetVertices()) {
        EXPECT_EQ(corner.normal, (Vector3{0, 0, -1}));
        // The whole picture, upright, its left on the left as the camera sees it; the game's v runs upwards.
        EXPECT_EQ(corner.uv, (Vector2{(corner.position.x + 10) / 20, corner.position.y / 10}));
    }
    ExpectFrontsOutward(*mesh);
    const Ref<MeshRenderer> renderer = model->GetComponentInChildren<MeshRenderer>(true);
    // One picture and one shader make one material for the whole mesh.
    ASSERT_EQ(renderer->GetSharedMaterials().size(), 1u);
    const Ref<Material> material = renderer->GetSharedMaterials()[0];
    EXPECT_TRUE(material->GetTexture());
    EXPECT_EQ(material->GetShader()->GetName(), "Unlit");
}

TEST_F(SolidModel, APanelWithoutAPictureNamesTheFileAndLine) {
    Write("bad.solid.yaml", "parts:\n  - {shape: panel, at: [0, 0, 0]}\n");
    Build build({folder.GetPath() / "source", folder.GetPath() / "output"});
    AssetSet assets;
    assets.AddSources(build, build.GetFolders().source / "bad.solid.yaml");
    EXPECT_THAT(build.Finish(), testing::ElementsAre(testing::HasSubstr("bad.solid.yaml:2:")));
}
