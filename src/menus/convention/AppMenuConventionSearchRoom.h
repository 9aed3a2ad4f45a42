#pragma once

#include "menus/training/AppMenuTrainingSearchRoom.h"

class CanvasGroup;
class ClipPlayer;

/// One room of a convention's final in the spectators' list: its host, the rule and how many fight in it.
class AppConventionSearchRoomTableViewLayoutItem : public AppMenuTrainingSearchRoomTableViewLayoutItem {
public:
    static void Describe(Fields<AppConventionSearchRoomTableViewLayoutItem>& fields);

private:
    Ref<SceneObject> STANDBY_PANEL;
    Ref<SceneObject> BATTLING_PANEL;
};

/// The public rooms of a convention's final, for an administrator who watches: a list that is searched again no more
/// often than the master data allows, and a tapped room entered from its audience.
class AppMenuConventionSearchRoom : public AppMenuTrainingSearchRoom {
public:
    static constexpr char NAME[] = "AppMenuConventionSearchRoom";
    static constexpr char ROW_PATH[] = "Blueprints/Convention/ConventionSearchRoomPanel";
    static constexpr int BUTTON_GROUP = 319;

    static constexpr char FADE_IN_CLIP[] = "FadeIn";
    static constexpr char FADE_OUT_CLIP[] = "FadeOut";

    static void Describe(Fields<AppMenuConventionSearchRoom>& fields);

    static const std::vector<stRoomInfo>& GetStockedRooms() { return m_room_info_list; }

protected:
    int GetButtonGroup() const override { return BUTTON_GROUP; }
    std::string_view GetListName() const override { return NAME; }
    std::vector<stRoomInfo>& GetRoomStock() override { return m_room_info_list; }
    float& GetStockStartTime() override { return m_stock_start_time; }
    AppParamRoomSearch GetSearchParam() const override;
    std::string_view GetRowPath() const override { return ROW_PATH; }
    bool IsOwnControl(const std::type_info& type) const override;
    void Connect() override;
    void ChangeRoom(int input_room_id, AppNetContainer::ChangeRoomResult on_result) override;
    bool TakeJoinedRoom() override { return true; }
    void PlayListFade(bool in) override;

private:
    Ref<CanvasGroup> TABLE_FADE_CANVAS_GROUP;
    Ref<ClipPlayer> TABLE_FADE_ANIM; ///< With the clips "FadeIn" and "FadeOut".

    static inline std::vector<stRoomInfo> m_room_info_list;
    static inline float m_stock_start_time = 0;
};
