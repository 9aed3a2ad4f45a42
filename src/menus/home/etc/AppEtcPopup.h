/*
 * Declares a popup whose three layouts share one button group, one close callback and one web
 * view. Show picks the layout, and a press comes back as an eButtonID, either to the OnClose
 * callback or, for the terms, to the popup's own opening of pages. The ShowWebView methods open a
 * page without a layout being shown first. The button group, the request and the web view are held
 * until Release.
 */
#pragma once

#include <functional>

#include "ui/dialog/AppPopupBase.h"

class AppMenuReqHttpMasterDL;
class AppWebViewPopup;

/// A small chooser over the More menu, in one of three layouts: the credits and licences; the terms, policies and
/// notices; or the player's name and title. The gem shop shows the terms through one of its own.
class AppEtcPopup : public AppPopupBase {
public:
    static constexpr int BUTTON_PRI = 296;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/EtcPopup";

    // Max stands for no layout: it is the starting value and the one restored after hiding.
    enum class eType { UserTitleChange, Copyright, Contract, Max };
    // The values double as button priorities, so the order matters twice: the array in InitButton
    // must match it, and the contract ids must stay together from Contract_Content to
    // Contract_Close.
    enum class eButtonID {
        UserNameChange,
        TitleNameChange,
        UserTitleClose,
        Copyright_Credit,
        Copyright_License,
        Copyright_Close,
        Contract_Content,
        Privacy_Policy,
        Contract_Jem,
        Contract_SCTL,
        Contract_Fund,
        Contract_Advertising,
        Contract_Close
    };

    using OnClose = Delegate<void(eButtonID id)>;
    using OnRequestError = Delegate<void(const std::string& code, const std::any& data)>;

    static void Describe(Fields<AppEtcPopup>& fields);

    using AppPopupBase::Show;
    void Show(eType type, OnClose on_close, OnRequestError req_err_callback);
    void SetActiveFilter(bool state);
    void SetBackFilter(bool active);
    eType GetDispType() const { return m_disp_type; }

    // These methods go straight to ShowWebViewPopup, without the download that a press on the same
    // button in the contract layout may wait for.
    void ShowWebViewContractContent(Callback on_close) { ShowWebViewPopup(eButtonID::Contract_Content, on_close); }
    void ShowWebViewContractJem(Callback on_close) { ShowWebViewPopup(eButtonID::Contract_Jem, on_close); }
    void ShowWebViewContractSCTL(Callback on_close) { ShowWebViewPopup(eButtonID::Contract_SCTL, on_close); }
    void ShowWebViewContractFund(Callback on_close) { ShowWebViewPopup(eButtonID::Contract_Fund, on_close); }
    void ShowWebViewContractAdvertisingID(Callback on_close) {
        ShowWebViewPopup(eButtonID::Contract_Advertising, on_close);
    }

    void Release() override;

    /// An in-game page of the terms, by its path under the pages' folder.
    static std::string GetPageURL(std::string_view path);

protected:
    void HideEndCallback() override;

private:
    void InitButton();
    void OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info);
    void ShowWebViewPopup(eButtonID id, Callback on_close);
    void OnErrEndRequestMasterDL(const std::string& code, const std::any& data);
    Ref<SceneObject> GetLayoutFilter() const;
    Ref<SceneObject> GetLayoutWindow() const;

    Ref<SceneObject> USER_TITLE_NAME_CHANGE_WINDOW;
    Ref<SceneObject> USER_NAME_CHANGE_BTN;
    Ref<SceneObject> USER_TITLE_CHANGE_BTN;
    Ref<SceneObject> USER_TITLE_CLOSE_BTN;
    Ref<SceneObject> USER_TITLE_NAME_CHANGE_FILTER;
    Ref<SceneObject> COPYRIGHT_WINDOW;
    Ref<SceneObject> COPYRIGHT_CREDIT_BTN;
    Ref<SceneObject> COPYRIGHT_LICENSE_BTN;
    Ref<SceneObject> COPYRIGHT_CLOSE_BTN;
    Ref<SceneObject> COPYRIGHT_FILTER;
    Ref<SceneObject> CONTRACT_WINDOW;
    Ref<SceneObject> CONTENT_CONTRACT_BTN;
    Ref<SceneObject> PRIVACY_POLICY_BTN;
    Ref<SceneObject> JEM_CONTRACT_BTN;
    Ref<SceneObject> SCTL_BTN;
    Ref<SceneObject> FUND_SETTLEMENT_BTN;
    Ref<SceneObject> ADVERTISING_ID_BTN;
    Ref<SceneObject> CONTRACT_CLOSE_BTN;
    Ref<SceneObject> CONTRACT_FILTER;
    Ref<SceneObject> BACK_FILTER;

    eType m_disp_type = eType::Max;
    OnClose m_on_close;
    // Comes from AppShareCacheObject and is handed back to it in Release; m_webview_popup_com is
    // the component found on it.
    Ref<SceneObject> m_webview_popup_obj;
    Ref<AppWebViewPopup> m_webview_popup_com;
    // The contract button whose page waits for the download, or -1 for none.
    int m_btn_prio = -1;
    OnRequestError m_req_err_callback;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_req_master_dl;
};
