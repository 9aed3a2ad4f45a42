#pragma once

#include "menus/rankstadium/AppMenuRankStadiumMatching.h"

/// Finds the opponents of a qualifier's battle, as the rank stadium's matching does, on the conventions' realtime
/// server: each player of the room registers the battle with the convention's id, and a room that refuses the player
/// says why. Its cancel button keeps no back key, and a cancel here waits apart from one in the rank stadium.
class AppMenuConventionMatching : public AppMenuRankStadiumMatching {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuConventionMatching";
    static constexpr int BUTTON_GROUP = 314;

    static void Describe(Fields<AppMenuConventionMatching>& fields) { fields.Inherit<AppMenuRankStadiumMatching>(); }

protected:
    const stKind& GetKind() const override;
    AppNetConst::eSrvConType GetServerType() const override { return AppNetConst::eSrvConType::Compe; }
    AppDataConst::eIngameType GetIngameType() const override { return AppDataConst::eIngameType::Compe; }
    float& GetLastCancelTime() const override { return m_stock_start_time; }
    bool IsFromHome(const std::type_info& type) const override;
    void SetFirstRoomBattleInfo() override;
    void SetBattleSettingFromRoomData(AppBattleSetting& setting) const override;
    void RequestIngameStart(int client_id, int room_id) override;

private:
    static inline float m_stock_start_time = 0;
};
