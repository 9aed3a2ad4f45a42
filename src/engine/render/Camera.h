#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

class Material;
class RenderTexture;

/// One step of a post effect: draws `source` over `destination`, through a pass of the material or else unchanged.
/// A null source or destination is the camera's own picture.
struct PostStep {
    Ref<RenderTexture> source;
    Ref<RenderTexture> destination;
    Ref<Material> material;
    int pass = 0;
};

/// Draws what is on its layers, looking along its object's +z. Cameras draw in order of `depth`.
class Camera : public Component {
public:
    enum class Clear { Color, Depth, Nothing };

    static void Describe(Fields<Camera>& fields);

    /// Raised just before a camera draws, for what turns to face it. Frames that are not drawn go without.
    static Event<void(const Camera&)>& OnBeforeDraw();

    /// Raised when a camera has drawn its picture, for what it drew into that is not needed until the next frame.
    static Event<void(const Camera&)>& OnAfterDraw();

    /// Its part of the logical screen, or of its target texture, in pixels.
    Rect GetPixelRect() const;
    float GetAspect() const;

    /// The height of its view at that distance.
    float GetViewHeight(float distance) const;

    Matrix4 GetViewProjection() const;

    /// A viewport point runs from 0 to 1 across the camera's picture. In both kinds z is the distance along the view.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;

    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;

    bool Sees(int layer) const { return (culling_mask & Layer::Mask(layer)) != 0; }

    float depth = 0;
    uint32_t culling_mask = Layer::ALL;
    Clear clear = Clear::Color;
    Color background = Color::BLACK;
    Rect viewport{0, 0, 1, 1};
    bool orthographic = false;
    float orthographic_size = 5; ///< Half the height of the view.
    float field_of_view = 60;    ///< Vertical, in degrees.
    float near_clip = 0.3f;
    float far_clip = 1000;
    Ref<RenderTexture> target;

    /// Run after the opaque queues and before the transparent ones.
    std::vector<PostStep> post_steps;
};
