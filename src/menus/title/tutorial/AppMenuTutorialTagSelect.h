#pragma once

#include <memory>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"

class AppMenuHttpReqUserDataCheckFlow;
class AppMenuHttpReqUserDataDownloadFlow;
class AppMenuHttpReqUserTutorialCharaEntryRootFlow;

/// The tutorial's first step: the player picks one of three tags to start with. The server hears the choice, the
/// tutorial's own data is built for it, the download behind the tutorial is offered, and the first battle starts.
class AppMenuTutorialTagSelect : public AppScriptBaseMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 340;

    /// A tag's button and the frame that marks it chosen.
    struct stImageInfo {
        static void Describe(Fields<stImageInfo>& fields);

        Ref<SceneObject> BUTTON;
        Ref<SceneObject> FRAME;
    };

    static void Describe(Fields<AppMenuTutorialTagSelect>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    void Execution() override;
    bool OnBackMenu() override { return false; }
    void MenuEndRelease() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

private:
    enum class eStep { Idle, UserDataCheck, SendChoice, DownloadCheck, Finish };

    static constexpr int DECIDE_BUTTON_ID = 0;
    static constexpr int FIRST_TAG_BUTTON_ID = 100;

    void ShowFrame(int index);
    void AskForTag(int index);
    void CheckUserData();
    void SendChoice();
    void CheckDownload();
    void Finish();
    void GoToTitle();

    Ref<SceneObject> ROOT_OBJ;
    Ref<SceneObject> DECIDE_BUTTON;
    std::vector<stImageInfo> BUTTON_LIST;

    int m_current_select = 0;
    std::shared_ptr<AppMenuHttpReqUserDataCheckFlow> m_user_data_check_flow;
    std::shared_ptr<AppMenuHttpReqUserDataDownloadFlow> m_user_data_download_flow;
    std::shared_ptr<AppMenuHttpReqUserTutorialCharaEntryRootFlow> m_chara_entry_root_flow;
};
