#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class Material;

/// The shine that sweeps over an item's material: a band that runs up across it, then rests a moment before the
/// next. The tag-change spot shines the same way.
class AppBattleItemMaterialData : public vqBase {
public:
    static constexpr float UV_START = -2;
    static constexpr float UV_END = 2;
    static constexpr float WAIT_TIME = 0.6f;
    static constexpr float SPEED = 3;
    static constexpr std::string_view OFFSET_PROPERTY = "_OffsetY";

    enum class eStatus { Wait, Move };

    explicit AppBattleItemMaterialData(Ref<Material> material);

    void Execution(float delta_time);
    void Dispose() override { m_material = nullptr; }

    Ref<Material> GetMaterial() const { return m_material; }
    eStatus GetStatus() const { return m_status; }
    float GetOffset() const { return m_offset; }

private:
    float m_wait_timer = 0;
    std::string_view m_offset_id = OFFSET_PROPERTY;
    Ref<Material> m_material;
    eStatus m_status = eStatus::Wait;
    float m_offset = 0;
};
