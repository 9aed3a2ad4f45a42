#pragma once

#include <memory>
#include <string>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "app/room/AppRoomBattle.h"
#include "base/Array.h"
#include "framework/vqFlag.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleSetting;
class AppFriendSearchFindWindow;
class AppResultRankingPlates;
class AppUserSummaryData;

/// The first page of a ranked result: the battle's teams as a column of plates from the winner down, which slide in
/// from the last place up, and then Next (OK when the ranking is all there is). The own player's plate fills the
/// shared header that the result's later pages show.
class AppResultScoreRankingMenu2 : public AppScriptBaseMenuExtend {
public:
    enum class eButtonID { NextButton, ContinueButton };

    static constexpr float ANIM_DELAY = 0.3f;
    static constexpr int64_t ERROR_USER_ID = 0;
    static constexpr char LISTENER_NAME[] = "AppResultScoreRankingMenu2";
    static constexpr char FRIEND_WINDOW_PATH[] = "Blueprints/Friend/FriendFindWindow";

    /// The page's events.
    static constexpr int EVENT_CONTINUE = 0;
    static constexpr int EVENT_NEXT = 1;

    static void Describe(Fields<AppResultScoreRankingMenu2>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any&, CallbackInfo) override {}
    void Disp() override;
    void Hide() override;
    void Execution() override;

    void SetData(const AppRoomResult::stBattleResultInfo& info, std::shared_ptr<const AppBattleSetting> setting);

    bool IsNextButtonSelected() const { return m_flag.Check(EVENT_NEXT); }
    bool IsContinueButtonSelected() const { return m_flag.Check(EVENT_CONTINUE); }
    void SetEnableNextButton(bool enable);
    void ShowNextButton() { SetEnableNextButton(true); }
    void HiddenNextButton() { SetEnableNextButton(false); }
    void SetButtonToOK();

    /// The level of the room's member in that place; 0 without one.
    static int GetPlayerLevel(int slot);
    /// The three words of that member's title; empty without one.
    static std::string GetRankName(int slot);

    /// The window that shows a player to follow, made on first use.
    Ref<AppFriendSearchFindWindow> GetFriendWindow();
    void ReleaseFriendWindow();
    void OnClickWindowFindUser(int id);
    void OnMessageBoxTaped(AppMessageBoxButton::eButtonID id);

    const std::shared_ptr<AppResultRankingPlates>& GetPlates() const { return m_plates; }

protected:
    void OnDeleted() override;

private:
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
    void OnEventMenu(const std::any& data);
    void OnPlatesShown();

    Ref<SceneObject> NextButton;
    Ref<SceneObject> NextText;
    Ref<SceneObject> OkText;
    Ref<SceneObject> RetireObject;
    Ref<Transform> m_score_obj;
    Ref<SceneObject> m_ranking_obj;

    AppRoomResult::stBattleResultInfo m_info;
    std::shared_ptr<const AppBattleSetting> m_setting;
    std::shared_ptr<AppResultRankingPlates> m_plates;
    vqFlag m_flag;
    Array<std::string> m_use_sprite_list;
    Ref<SceneObject> m_friend_search_find_wnd_obj;
    Ref<AppFriendSearchFindWindow> m_friend_search_find_wnd_com;
};
