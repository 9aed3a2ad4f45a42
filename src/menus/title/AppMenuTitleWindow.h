#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"

// The windows of the title screen. They report to it, and never change its status themselves.

class AppDataMigrationByQIDController;
class AppDataTransitInfoGetWindow;
class AppEtcInquiryMenu;
class AppMenuHttpReqNativeidDataTakeoverFlow;
class AppMenuHttpReqQidDataTakeoverFlow;
class AppMenuHttpReqTransitInfoFlow;
class AppMenuReqHttpMasterDL;
class Text;
class Toggle;

/// The title's menu: clearing the cache, the legal notice, taking over an account, and inquiries.
class AppMenuTitleWindow : public AppPopupBase {
public:
    enum class eSendMessageID { SelectClose, SelectCacheClear, HttpMaintenance = 4 };
    using OnClick = Delegate<void(eSendMessageID)>;

    static void Describe(Fields<AppMenuTitleWindow>& fields);

    void Initialize();
    void Release() override;

    using AppPopupBase::Show;
    void Show(OnClick on_click);

protected:
    void HideEndCallback() override;

    /// Draws the background anew a frame after the window opens: off in one frame, on in the next.
    void OnFrame() override;

private:
    enum class eButtonID { CacheClear, OfficialSite, DataInherit, Inquery, Close };

    void OnClickCallback(AppButtonEvent::stEventInfo info);
    void UpdateInquiryButton();
    void AskForTerms();
    void StartTakeover();
    void OpenTakeoverWindow();
    void OnEndTakeoverWindow();
    void OnTakeoverWindowError();
    void ShowInquiry();

    Ref<AppButton> CACHE_CLEAR_BUTTON;
    Ref<AppButton> OFFICIAL_SITE_BUTTON;
    Ref<AppButton> DATA_INHERIT_BUTTON;
    Ref<AppButton> INQUERY_BUTTON;
    Ref<AppButton> CLOSE_BUTTON;
    Ref<SceneObject> FILTER; ///< Dims the window while one of its own windows is open.
    Ref<SceneObject> BG;

    OnClick m_on_click_callback;
    bool m_is_win_refresh = false;
    int m_win_refresh_state = 0;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_master_dl;
    Ref<SceneObject> m_inquiry_obj;
    Ref<AppEtcInquiryMenu> m_inquiry_com;

    Ref<SceneObject> m_data_transit_info_window_obj;
    Ref<AppDataTransitInfoGetWindow> m_data_transit_info_window_com;
    std::shared_ptr<AppMenuHttpReqTransitInfoFlow> m_req_data_transit_info_flow;
    std::shared_ptr<AppMenuHttpReqNativeidDataTakeoverFlow> m_req_nativeid_data_takeover_flow;
    std::shared_ptr<AppMenuHttpReqQidDataTakeoverFlow> m_req_qid_data_takeover_flow;
    std::shared_ptr<AppDataMigrationByQIDController> m_qid_controller;
};

/// Asks the player to agree to the terms of service. The answer is `Yes` or `No`.
class AppMenuTitleTOSWindow : public AppPopupBase {
public:
    static void Describe(Fields<AppMenuTitleTOSWindow>& fields);
    static Ref<AppMenuTitleTOSWindow> GetInstance();

    /// Both hear the answer: the second as the window begins to close, the first when it has.
    using AppPopupBase::Show;
    void Show(AppMessageBox::OnSelect end_callback, AppMessageBox::OnSelect hide_start_callback = {});

    void Hide(Callback callback = {}) override;
    void Release() override;

protected:
    void OnCreate() override;
    void OnDeleted() override { Release(); }
    void HideEndCallback() override;

private:
    enum class eButtonID { ContentTOS, GemTOS, PrivacyPolicy, AdvertisingID, Agree, DisAgree };

    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void Close(AppMessageBoxButton::eButtonID answer);
    static void OnChangeAgreeCheck(bool is_ticked);

    Ref<AppButton> CONTENT_TOS_BUTTON;
    Ref<AppButton> GEM_TOS_BUTTON;
    Ref<AppButton> PRIVACY_POLICY_BUTTON;
    Ref<AppButton> ADVERTISING_ID_BUTTON;
    Ref<AppButton> AGREE_BUTTON;
    Ref<AppButton> DISAGREE_BUTTON;
    Ref<Toggle> AGREE_CHECK_BOX;

    static inline Ref<AppMenuTitleTOSWindow> m_instance;

    AppMessageBox::OnSelect m_end_callback;
    AppMessageBox::OnSelect m_hide_start_callback;
    AppMessageBoxButton::eButtonID m_click_button_id = AppMessageBoxButton::eButtonID::No;
};

/// Shows the server's maintenance message.
class AppMaintenanceWindow : public vqScriptBase {
public:
    static void Describe(Fields<AppMaintenanceWindow>& fields);

    /// `on_close` hides it.
    void Show(Delegate<void()> on_close);
    void Hide();
    void Release();

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);

    Ref<Text> TIME_MES;
    Ref<AppButton> PUSH_GAME_BUTTON;
    Ref<AppButton> CLOSE_BUTTON;

    Delegate<void()> m_on_close;
};

/// Makes its button open the publisher's recommended games. A `NimbrelloListener` beside it says which ad that is.
class AppMenuTitleIchioshiButton : public Component {
public:
    static void Describe(Fields<AppMenuTitleIchioshiButton>& fields);

    /// Hands a tap to the one on that object, if there is one.
    static void Tap(Ref<SceneObject> button);

    void OnMouseUp() const;

private:
    void OnCurrentAdStart(const std::string& name) { adName = name; }
    void OnCurrentAdVisible(bool visible);

    std::string adName;
};
