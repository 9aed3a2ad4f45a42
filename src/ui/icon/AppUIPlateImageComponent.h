#pragma once

#include <string>

#include "framework/gui/vqComponents.h"

/// The picture on a menu's plate, which it holds from the sprite cache only while it is active.
class AppUIPlateImageComponent : public vqGui::vqImageComponent {
public:
    enum class eUIPlateType {
        Championship,
        Rankstadium,
        Convention,
        FreeMatch,
        RoomCreate,
        RoomSearch,
        RoomNoSearch,
        Training,
        TagEdit,
        CharaStrength,
        CharaEntry,
        MemoryStrength,
        MemoryLimitBreak,
        MemorySell,
        Mission,
        CharaMission,
        WeeklyMission,
        LimitedMission,
        GemBuy,
        MedalExchange,
        ExpandPossession,
        PremiumMedalEx,
    };

    static void Describe(Fields<AppUIPlateImageComponent>& fields);

    /// "14_03" for the third picture of `Mission`. Both are empty for an unknown type.
    static std::string GetResourceStr(eUIPlateType type, int num);
    static std::string GetUIPlateResourceStr(eUIPlateType plate_type);

    /// Takes the picture again, after a change of its type or number.
    void ResetImage();
    void ReleaseSprite();

    eUIPlateType PLATE_TYPE = eUIPlateType::Championship;
    int IMAGE_NUM = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    std::string m_held; ///< The resource of which it holds a reference.
};
