/*
 * Checks when the renderer may treat a quad as solid, and that doing so leaves the right pixels.
 * The first test asks a bare draw list for its verdict on single quads. The second draws
 * overlapping pictures through a real canvas, captures the window and compares colours, with one
 * texture losing its opacity between two frames. Both take their textures from MakeTexture, whose
 * colours must already be multiplied by their alpha.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/DrivenTest.h"

namespace {

/// A texture of one colour, given premultiplied.
Ref<Texture> MakeTexture(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    Picture picture(4, 4);
    // Steps from pixel to pixel, as the bytes of the channels lie side by side.
    for (size_t i = 0; i < picture.pixels.size(); i += Picture::CHANNELS) {
        picture.pixels[i] = red;
        picture.pixels[i + 1] = green;
        picture.pixels[i + 2] = blue;
        picture.pixels[i + 3] = alpha;
    }
    const Ref<Texture> texture = CreateAsset<Texture>();
    texture->SetPicture(std::move(picture));
    return texture;
}

// Sends one quad through a list of its own and returns the mark on the resulting item. The list
// has to be finished before its items are read, and at(0) throws if the quad produced none.
bool IsSolid(Ref<Material> material, Ref<Texture> texture, Color tint) {
    static constexpr Vertex QUAD[] = {{{0, 0, 0}}, {{0, 1, 0}}, {{1, 1, 0}}, {{1, 0, 0}}};
    DrawList list(nullptr);
    list.AddQuads({}, {material, texture}, QUAD, {}, tint);
    list.Finish();
    return list.GetItems().at(0).look.solid;
}

} // namespace

TEST(DrawList, MarksQuadsSolidOnlyWhereBlendingCouldChangeNothing) {
    const Ref<Material> ui = Resources::Load<Material>("Materials/Ui");
    const Ref<Material> smoke = CreateAsset<Material>();
    smoke->SetShader(Resources::Load<Shader>("Shaders/Transparent"));
    const Ref<Texture> opaque = MakeTexture(200, 10, 10, 255);
    const Ref<Texture> soft = MakeTexture(0, 100, 0, 128);

    struct Case {
        const char* what;
        Ref<Material> material;
        Ref<Texture> texture;
        Color tint;
        bool solid;
    };
    // Solid needs all three of texture, tint and shader to agree. An alpha of 0.99 is already
    // enough to refuse it, since a little of what lies below would show through.
    const Case cases[] = {
        {"an opaque texture at full alpha", ui, opaque, Color::WHITE, true},
        {"no texture, which draws white", ui, nullptr, Color::WHITE, true},
        {"an opaque texture faded", ui, opaque, Color::WHITE.WithAlpha(0.99f), false},
        {"a texture with soft pixels", ui, soft, Color::WHITE, false},
        {"a shader whose colour has more in it than texture and vertex", smoke, opaque, Color::WHITE, false},
    };
    for (const Case& item : cases) EXPECT_EQ(IsSolid(item.material, item.texture, item.tint), item.solid) << item.what;
}

namespace {

/// Pictures on an overlay canvas over a blue background, each in a column of its own.
class SolidDrawing : public DrivenTest {
protected:
    // The canvas member is initialised before this body runs, although it is declared further
    // down. The background is the first child, so pictures added later are drawn over it.
    SolidDrawing() {
        canvas->AddComponent<Canvas>();
        Add<TextureImage>("Background", {1920, 1080}, {0, 0})->texture = MakeTexture(0, 0, 255, 255);
    }

    template <class T>
    Ref<T> Add(const char* name, Vector2 size, Vector2 position) {
        const Ref<SceneObject> object = canvas->CreateChild(name);
        const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object->AddComponent<T>();
    }

    Ref<TextureImage> AddPicture(const char* name, float x, Ref<Texture> texture, float alpha = 1) {
        const Ref<TextureImage> image = Add<TextureImage>(name, {300, 300}, {x, 0});
        image->texture = texture;
        image->color = Color::WHITE.WithAlpha(alpha);
        return image;
    }

    /// At a point of the logical screen, whose middle is the canvas's origin, in a window of two thirds its size.
    static Color At(const Picture& picture, Vector2 position) {
        // The point {-600, 0} becomes pixel (240, 360): -600 + 960 = 360 and 0 + 540 = 540, each
        // times two thirds.
        return picture.GetColor(int((position.x + 960) * 2 / 3), int((position.y + 540) * 2 / 3));
    }

    Ref<SceneObject> canvas = SceneObject::Create("Canvas");
};

} // namespace

TEST_F(SolidDrawing, SolidPicturesCoverWhatIsBelowAndSoftOnesStillBlendWithIt) {
    AddPicture("Solid", -600, MakeTexture(255, 0, 0, 255));
    AddPicture("Soft", -200, MakeTexture(0, 128, 0, 128));
    AddPicture("Faded", 200, MakeTexture(255, 0, 0, 255), 0.5f);
    const Ref<Texture> patched = MakeTexture(255, 0, 0, 255);
    AddPicture("Patched", 600, patched);
    // This frame draws the patched texture while it is still opaque. A verdict kept from here
    // would be wrong in the next frame, which is what the last comparison would show.
    driver.Frames(1);
    // The patch is as large as the texture, 4 by 4, so no opaque pixel remains.
    patched->WritePatch(0, 0, Picture(4, 4));
    EXPECT_FALSE(patched->IsOpaque()) << "a clear patch was written over it";
    driver.Frames(1);

    const Picture picture = Painter::Capture();
    EXPECT_EQ(At(picture, {-600, 0}), Color::FromBytes(255, 0, 0));
    // Green is premultiplied and stays at 128, while the blue below keeps 255 - 128 = 127 parts.
    EXPECT_EQ(At(picture, {-200, 0}), Color::FromBytes(0, 128, 127, 255));
    const Color faded = At(picture, {200, 0});
    EXPECT_NEAR(faded.r, 0.5f, 0.01f);
    EXPECT_NEAR(faded.b, 0.5f, 0.01f);
    EXPECT_EQ(At(picture, {600, 0}), Color::FromBytes(0, 0, 255)) << "the patch is clear and shows the background";
}
