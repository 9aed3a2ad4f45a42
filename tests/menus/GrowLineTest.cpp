// The band of light round a card's outline: its mesh for a square, resampled or not, and its running texture.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppGrowLineComponent.h"
#include "support/DrivenTest.h"

namespace {

using Line = AppGrowLineComponent;

/// A square of side 2 round the origin, wound counter-clockwise.
const std::vector<Vector3> SQUARE = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};

class GrowLineTest : public DrivenTest {
protected:
    // Sets fields and stops there. Each test calls SetUp itself, so it can first choose an Order,
    // a Gradient, a Speed or a material.
    Ref<Line> MakeLine(int separate, float vertex_offset, float width) {
        const Ref<Line> line = SceneObject::Create("Line")->AddComponent<Line>();
        line->Edge = SQUARE;
        line->Separate = separate;
        line->VertexOffset = vertex_offset;
        line->Width = width;
        return line;
    }
};

} // namespace

TEST_F(GrowLineTest, ASquareKeptAsItIsHasItsCornersOnTheDiagonalsAndClosesTheLoop) {
    const Ref<Line> line = MakeLine(0, 0.2f, 0.5f);
    line->SetUp();
    // Four corners give an inner and an outer vertex each, 8 in all; four sides of two triangles
    // with three indices each give 24.
    ASSERT_EQ(line->GetVertexes().size(), 8u);
    ASSERT_EQ(line->GetTris().size(), 24u);
    // Indices 6 and 7 are the pair of the last corner, 0 and 1 that of the first, so the loop
    // closes on shared vertices and no corner is repeated.
    const std::vector<uint32_t> last_quad(line->GetTris().end() - 6, line->GetTris().end());
    EXPECT_EQ(last_quad, (std::vector<uint32_t>{6, 7, 0, 0, 7, 1})) << "the last quad closes onto the first two";
    // The share of a length along a 45 degree diagonal that falls on either axis. The width of 0.5
    // puts the outer corner at 1 + 0.354 = 1.354, and the offset of 0.2 puts the inner one at 1 -
    // 0.141 = 0.859.
    const float diagonal = std::sqrt(0.5f);
    for (size_t i = 0; i < SQUARE.size(); ++i) {
        const Vector3 inner = line->GetVertexes()[2 * i];
        const Vector3 outer = line->GetVertexes()[2 * i + 1];
        const Vector3 corner = SQUARE[i];
        EXPECT_NEAR(std::abs(inner.x), 1 - 0.2f * diagonal, 1e-5) << i;
        EXPECT_NEAR(std::abs(outer.x), 1 + 0.5f * diagonal, 1e-5) << i;
        // The cross product of the two vectors, zero when both lie on one line through the origin.
        EXPECT_NEAR(outer.x * corner.y, outer.y * corner.x, 1e-5) << "on the diagonal through corner " << i;
        EXPECT_EQ(inner.z, 1) << "in front";
    }
    EXPECT_EQ(line->GetUvs()[0], Vector2(0, 0));
    EXPECT_EQ(line->GetUvs()[1], Vector2(1, 1));

    // An inner edge deeper than the corners can take folds onto the middle.
    line->VertexOffset = 1.2f;
    // Rebuilds the positions from the changed field without a second SetUp. A plain inset would
    // leave the corners at 1 - 1.2 * 0.707 = 0.15, so the zeros below come from the fold.
    line->ApplyVertex();
    for (size_t i = 0; i < SQUARE.size(); ++i) {
        EXPECT_NEAR(line->GetVertexes()[2 * i].x, 0, 1e-4) << i;
        EXPECT_NEAR(line->GetVertexes()[2 * i].y, 0, 1e-4) << i;
    }
}

TEST_F(GrowLineTest, AResampledSquareHasEvenStepsEachSideWithItsOwnU) {
    const Ref<Line> line = MakeLine(2, 0.5f, 0.25f);
    line->Order = Line::eDrawOder::Back;
    line->SetUp();
    ASSERT_EQ(line->GetVertexes().size(), 24u);
    // 12 samples 8 / 11 apart: the second lies on the first side, the fourth on the second.
    const float step = 8.f / 11;
    const auto u = [&](size_t k) { return line->GetUvs()[2 * k].x; };
    EXPECT_NEAR(u(1), step / 2, 1e-5);
    // Sample 3 lies 2.18 along the outline, which is 0.18 past the second corner, so u starts
    // again there and reads 0.09.
    EXPECT_NEAR(u(3), (3 * step - 2) / 2, 1e-4) << "the fraction along the side it lies on";
    // Sample 11 lies at the full length of 8. It has the place of sample 0 but u = 1, so the last
    // side keeps its full run of texture.
    EXPECT_EQ(line->GetUvs()[22], Vector2(1, 0)) << "the last sample is the first corner again";
    EXPECT_EQ(line->GetUvs()[23], Vector2(1, 1));

    // The inner edge lies halfway to the middle, the outer a fixed width outside, behind.
    const Vector3 first_inner = line->GetVertexes()[0];
    // On a resampled line VertexOffset is a fraction of the way to the middle, not a distance as
    // in the test above: -1 * (1 - 0.5) = -0.5.
    EXPECT_NEAR(first_inner.x, -0.5f, 1e-5);
    EXPECT_NEAR(first_inner.y, -0.5f, 1e-5);
    EXPECT_EQ(first_inner.z, -1);
    // Without a stop at 1, an offset of 3 would carry the corner through the middle to -1 * (1 -
    // 3) = 2 on the far side.
    line->VertexOffset = 3;
    line->ApplyVertex();
    EXPECT_NEAR(line->GetVertexes()[0].x, 0, 1e-5) << "an inset past 1 stops at the middle";
}

TEST_F(GrowLineTest, TheGradientColoursTheLoopAndWithoutOneTheMeshHasNone) {
    const Ref<Line> line = MakeLine(0, 0, 1);
    line->Gradient = Gradient{{{0, Color::BLACK}, {1, Color::WHITE}}};
    line->SetUp();
    // Colours are held in steps of 1/255: a quarter is 63.75, which rounds to 64 / 255 = 0.251.
    EXPECT_NEAR(line->GetColors()[2].r, std::round(0.25f * 255) / 255, 1e-6) << "the second corner, a quarter round";
    EXPECT_EQ(line->GetColors()[2], line->GetColors()[3]);

    line->Gradient = std::nullopt;
    line->ApplyVertex();
    // Reads the mesh that is drawn, since the gradient set before must be gone from there too.
    const Ref<MeshRenderer> renderer = line->GetSceneObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh);
    for (const Vertex& vertex : renderer->mesh->GetVertices()) EXPECT_EQ(vertex.color, Color::WHITE);
}

TEST_F(GrowLineTest, TheTextureRunsAlongTheBandWithinOneTileEitherWay) {
    const Ref<Line> line = MakeLine(0, 0, 1);
    const Ref<Material> material = Material::Create(Shader::Find("Unlit"));
    material->SetTextureScale(Material::MAIN_TEXTURE, {2, 1});
    line->Speed = 3;
    line->SetMaterial(material);
    line->SetUp();
    // The running offset is written to the line's material, so a copy keeps it out of the one
    // handed in, which others may share.
    EXPECT_NE(line->GetMaterial(), material) << "a material of its own";
    driver.Frames(30);
    // The texture repeats at its scale of 2, so an offset of 3 wraps to 3 - 2 = 1.
    EXPECT_NEAR(line->GetOffset().x, 1, 1e-3) << "3 a second for a second, within 2";
    EXPECT_EQ(line->GetMaterial()->GetTextureSlot(Material::MAIN_TEXTURE).offset.x, line->GetOffset().x);

    line->Speed = -3;
    // Two thirds of a second at -3 moves the offset by -2. Running backwards it stays above -2 and
    // at most 0, the mirror of the forward range.
    driver.Frames(20);
    EXPECT_LE(line->GetOffset().x, 0);
    EXPECT_GT(line->GetOffset().x, -2);
}

TEST(GrowLineCrossing, SegmentsMeetWhenEachRunsAtMostAQuarterPastItsEnd) {
    Vector2 point;
    EXPECT_TRUE(Line::IntersectLines({0, 0}, {2, 2}, {0, 2}, {2, 0}, point));
    EXPECT_EQ(point, Vector2(1, 1));
    // The lines cross at (1.2, 1.2), 1.2 lengths along the first segment and so within the quarter
    // allowed.
    EXPECT_TRUE(Line::IntersectLines({0, 0}, {1, 1}, {0, 2.4f}, {1.2f, 1.2f}, point)) << "a fifth past both ends";
    // The lines cross at (1.5, 1.5), half a length past the end of both segments.
    EXPECT_FALSE(Line::IntersectLines({0, 0}, {1, 1}, {0, 3}, {1, 2}, point)) << "they meet only at 1.5";
    EXPECT_FALSE(Line::IntersectLines({0, 0}, {1, 0}, {0, 1}, {1, 1}, point)) << "parallel";
}
