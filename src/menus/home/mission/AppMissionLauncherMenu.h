/*
 * Declares a menu whose state is kept as a number in m_rno0 and read back as eStatusID. InitFirst
 * prepares it once, Initialize readies it for a visit, and Disp and Hide switch it on and off,
 * with SetDefault being the same as Disp.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Array.h"

class AppBatchComponent;
class AppButton;
struct AppUserMissionSummaryData;

/// The mission room's first screen: four ways into the missions, each with a badge of the rewards to collect there.
class AppMissionLauncherMenu : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 241;

    // The values are button priorities and also positions in the table of ways, so a new button
    // needs its place in both.
    enum class eButtonID { Main, Weekly, Limited, Character };
    enum class eSendMessageID { SelectMain, SelectWeekly, SelectLimited, SelectCharacter };
    // Standby is followed by Active, the one status in which taps are taken; each Trans value
    // marks the way that was chosen.
    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        TransMainMission,
        TransWeeklyMission,
        TransLimitedMission,
        TransCharacterMission
    };

    static void Describe(Fields<AppMissionLauncherMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override { AppScriptBaseDateLineMenuExtend::InitializeDateLine(); }

    // The cast is unchecked, so SetRno must be given values of eStatusID as its first argument.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

    void InitTab() {}
    void InitBatch();
    void RemoveUnconfirmedUserMissionIdList(const std::vector<std::string>& ids);

private:
    void OnUpdateBatch() { InitBatch(); }

    Ref<AppButton> MAIN_MISSION_BUTTON;
    Ref<AppButton> WEEKLY_MISSION_BUTTON;
    Ref<AppButton> LIMITED_MISSION_BUTTON;
    Ref<AppButton> CHARACTER_MISSION_BUTTON;
    Ref<AppBatchComponent> MAIN_MISSION_BATCH;
    Ref<AppBatchComponent> WEEKLY_MISSION_BATCH;
    Ref<AppBatchComponent> LIMITED_MISSION_BATCH;
    Ref<AppBatchComponent> CHARACTER_MISSION_BATCH;

    Array<std::shared_ptr<AppUserMissionSummaryData>> m_mission_summary_data_list;
};
