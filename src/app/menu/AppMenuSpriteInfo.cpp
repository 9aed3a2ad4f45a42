/*
 * Counts the users of a sprite sheet, so that the first `Load` loads it and the last matching
 * `Release` unloads it.
 */
#include "app/menu/AppMenuSpriteInfo.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Sprite.h"

void AppMenuSpriteInfo::Load() {
    if (m_ref_counter++ == 0) m_sheet = Resources::Load<SpriteAtlas>(m_file_name);
}

void AppMenuSpriteInfo::Release() {
    if (m_ref_counter <= 0) return;
    --m_ref_counter;
    // The field is nulled as the sheet is handed over, so `GetSprite` answers null from then on.
    if (m_ref_counter == 0) Resources::GetLibrary().Unload(std::exchange(m_sheet, nullptr));
}

Ref<Sprite> AppMenuSpriteInfo::GetSprite(int id) const {
    return m_sheet && id >= 0 && id < std::ssize(m_sheet->GetSprites()) ? m_sheet->GetSprites()[id] : nullptr;
}
