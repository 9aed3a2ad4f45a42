#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqBase.h"

/// The cartoon outline around 3D characters: one shared material drawn as an extra pass of every skinned mesh, whose
/// width follows the camera's distance.
class AppModelOutline : public vqBase {
public:
    static constexpr float MAX_DISTANCE = 100.0f;
    static constexpr float MIN_DISTANCE = 30.0f;
    static constexpr float LENGTH_FIX_DISTANCE = 7.5f;
    static constexpr float MAX_WIDTH = 0.05f;
    static constexpr float MIN_WIDTH = 0.03f;
    static constexpr const char* MATERIAL_PATH = "OutLine/Material/M_Character_OutLine";

    void Create() { CreateMaterial(); }
    void CreateMaterial();
    void ReleaseMaterial();

    /// Every skinned mesh whose name lacks "__NL" draws the outline after its own materials.
    void AddOutLine(Ref<SceneObject> character);
    /// Only when the camera has moved.
    void CalcateOutLineWidth(Ref<Transform> camera);
    /// The width for a camera that far along z.
    static float GetOutLineWidth(float camera_z);

    /// A colour set before the material exists stays with this object only.
    void SetOutLineColor(Color color);
    Color GetOutLineColor() const { return m_outline_color; }
    Ref<Material> GetOutLineMaterial() const { return m_outline_material; }

    void Dispose() override;

private:
    static constexpr std::string_view NO_OUTLINE_PART_NAME = "__NL";

    Ref<Material> m_outline_material;
    Color m_outline_color = Color::BLACK;
    std::string m_name_id = "_OutlineWidth";
    std::optional<Vector3> m_last_camera_position;
};
