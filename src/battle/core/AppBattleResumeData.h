#pragma once

#include <cstdint>

#include "base/Json.h"

/// Where an interrupted championship battle stood: sent with the championship start request, and read back when the
/// championship is resumed.
class AppBattleResumeData {
public:
    /// Every member is a 32-bit integer, so the save time keeps only its low 32 bits, as the server stores it.
    Json SerializeToJson() const;

    /// Nothing for a null object; a member that is missing or no number reads as 0.
    void SetFromJson(const Json& json);

    int m_champ_section_id = 0;
    int m_cur_deck_idx = 0;
    int64_t m_save_time = 0; ///< Server ticks of 100 ns.
    int m_app_version = 0;
};
