/*
 * Moves a shader offset from UV_START to UV_END, rests, and repeats. At 3 units a second the sweep
 * of 4 takes about 1.33 seconds, followed by a rest of 0.6. The timer starts at 0, so the first
 * call with a non-negative step already ends the rest.
 */
#include "battle/item/AppBattleItemMaterialData.h"

#include "engine/render/Material.h"

AppBattleItemMaterialData::AppBattleItemMaterialData(Ref<Material> material) : m_material(material) {
    if (!m_material) return;
    // The item is drawn over what stands before it, as a silhouette where it is hidden.
    m_material->SetFloat("_StencilRef", 1);
    m_material->SetFloat("_StencilPass", 2);
}

void AppBattleItemMaterialData::Execution(float delta_time) {
    switch (m_status) {
        case eStatus::Move:
            m_offset += delta_time * SPEED;
            if (m_material) m_material->SetFloat(m_offset_id, m_offset);
            if (m_offset >= UV_END) {
                m_wait_timer = WAIT_TIME;
                m_status = eStatus::Wait;
            }
            break;
        case eStatus::Wait:
            m_wait_timer -= delta_time;
            if (m_wait_timer <= 0) {
                m_status = eStatus::Move;
                // Only the counter returns to the start; the material keeps its last offset until
                // the next call in Move.
                m_offset = UV_START;
            }
            break;
    }
}
