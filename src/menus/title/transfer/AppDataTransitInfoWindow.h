#pragma once

#include <memory>
#include <string>

#include "menus/title/transfer/AppDataMigrationByQIDController.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"

// The windows of an account's move: the Set window registers the account on the old device, the Get window takes it
// over on the new one, and the limit window says that the month's moves are used up.

class AppButton;
class AppDataTransitInfoLimitWindow;
class AppMenuHttpReqTransitInfoFlow;
class AppMenuHttpReqQidAttachFlow;
class AppMenuHttpReqNativeidAttachFlow;
class AppMenuHttpReqQidDataTakeoverFlow;
class AppMenuHttpReqNativeidDataTakeoverFlow;
namespace vqGui {
class AppTextComponent;
class AppTextBindComponent;
} // namespace vqGui

/// What the Get and Set windows share: the account-id service's button with its waiting box, the games service's
/// button, and closing.
class AppDataTransitInfoWindowBase : public AppPopupBase {
public:
    enum class eStatusID { Invalid, Active, QidStart, QidWait };
    enum class eDataTransitType { Non, Platform, QID };
    enum class eButtonID { QID_Transit, Platform_Transit, Close };

    static void Describe(Fields<AppDataTransitInfoWindowBase>& fields);

    /// The way the player chose, for whoever hears of an error.
    eDataTransitType GetSelectDataTransitType() const { return m_data_transit_type; }

    void Release() override;

protected:
    struct stCallbacks {
        Callback on_back;
        Callback on_success;
        Callback on_error;
    };

    /// What tells the two pages apart, besides their flows: their buttons' group, the texts of the account-id
    /// service's waiting box and of its cancel, and the entry of its sign-in page.
    struct stPage {
        int button_group = 0;
        int waiting_text_id = 0;
        int cancelled_text_id = 0;
        AppDataMigrationByQIDController::eEntryType entry_type = AppDataMigrationByQIDController::eEntryType::GetUser;
    };

    explicit AppDataTransitInfoWindowBase(const stPage& page) : m_page(page) {}

    void Open(const stCallbacks& callbacks, std::shared_ptr<AppDataMigrationByQIDController> qid_controller);
    void OnFrame() override;
    void HideEndCallback() override { Release(); }

    virtual void FillTexts() = 0;
    virtual void SendQid(const std::string& code) = 0;
    virtual void SendPlatform() = 0;

    /// Dims this window for the limit window, and hides it with `then` once that is closed. False without one.
    bool OpenLimitWindow(int number, Callback then);
    void HideWith(const Callback& callback) { Hide(callback); }

    Ref<vqGui::AppTextBindComponent> REST_TEXT_BIND;
    stPage m_page;
    stCallbacks m_callbacks;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void StartQid();
    void OnCode(const std::string& code);
    void OnCancelWaiting(AppMessageBoxButton::eButtonID id);

    Ref<AppButton> QID_TRANSIT_BTN;
    Ref<AppButton> PLATFORM_BTN;
    Ref<vqGui::AppTextComponent> PLATFORM_BTN_TEXT;
    Ref<AppButton> CLOSE_BTN;
    Ref<SceneObject> FILTER;

    eStatusID m_status = eStatusID::Invalid;
    eDataTransitType m_data_transit_type = eDataTransitType::Non;
    std::shared_ptr<AppDataMigrationByQIDController> m_qid_controller;
    Ref<SceneObject> m_data_transit_limit_obj;
    Ref<AppDataTransitInfoLimitWindow> m_data_transit_limit_com;
    std::string m_platform_name;
};

/// Takes an account over on this device, at the title.
class AppDataTransitInfoGetWindow : public AppDataTransitInfoWindowBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/DataInherit/ExecutionInherit";

    struct stSettingInfo {
        Callback on_back;
        Callback on_success;
        Callback on_error;
        std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow;
        std::shared_ptr<AppMenuHttpReqNativeidDataTakeoverFlow> nativeid_takeover_flow;
        std::shared_ptr<AppMenuHttpReqQidDataTakeoverFlow> qid_takeover_flow;
        std::shared_ptr<AppDataMigrationByQIDController> qid_controller;
    };

    static void Describe(Fields<AppDataTransitInfoGetWindow>& fields);

    void Open(Callback on_back, Callback on_success, Callback on_error,
              std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow,
              std::shared_ptr<AppMenuHttpReqNativeidDataTakeoverFlow> nativeid_takeover_flow,
              std::shared_ptr<AppMenuHttpReqQidDataTakeoverFlow> qid_takeover_flow,
              std::shared_ptr<AppDataMigrationByQIDController> qid_controller);

    AppDataTransitInfoGetWindow();

protected:
    void FillTexts() override;
    void SendQid(const std::string& code) override;
    void SendPlatform() override;

private:
    /// Both ways answer alike; `rest` is the month's moves left.
    void OnTaken(int rest);
    void OnNotTaken(bool is_limit);

    stSettingInfo m_setting_info;
};

/// Registers this device's account for a move, from the More menu.
class AppDataTransitInfoSetWindow : public AppDataTransitInfoWindowBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/DataInherit/HowInherit";

    struct stSettingInfo {
        Callback on_back;
        Callback on_success;
        Callback on_error;
        std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow;
        std::shared_ptr<AppMenuHttpReqNativeidAttachFlow> nativeid_attach_flow;
        std::shared_ptr<AppMenuHttpReqQidAttachFlow> qid_attach_flow;
        std::shared_ptr<AppDataMigrationByQIDController> qid_controller;
    };

    static void Describe(Fields<AppDataTransitInfoSetWindow>& fields);

    void Open(Callback on_back, Callback on_success, Callback on_error,
              std::shared_ptr<AppMenuHttpReqTransitInfoFlow> transit_info_flow,
              std::shared_ptr<AppMenuHttpReqNativeidAttachFlow> nativeid_attach_flow,
              std::shared_ptr<AppMenuHttpReqQidAttachFlow> qid_attach_flow,
              std::shared_ptr<AppDataMigrationByQIDController> qid_controller);

    AppDataTransitInfoSetWindow();

protected:
    void FillTexts() override;
    void SendQid(const std::string& code) override;
    void SendPlatform() override;

private:
    void OnRegistered(int rest, int count);

    Ref<vqGui::AppTextBindComponent> MAX_REST_TEXT_BIND;
    stSettingInfo m_setting_info;
};

/// Says that the month's moves are used up, with the number it allows.
class AppDataTransitInfoLimitWindow : public AppPopupBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/DataInherit/UpperLimitInherit";
    static constexpr int BUTTON_GROUP = 299;

    enum class eButtonID { Close };

    static void Describe(Fields<AppDataTransitInfoLimitWindow>& fields);

    /// Takes one from the shared cache into `object`; none, with the object given back, if it has no such window.
    static Ref<AppDataTransitInfoLimitWindow> Take(Ref<SceneObject>& object);

    /// Gives the window's object back to the shared cache.
    static void GiveBack(Ref<SceneObject>& object);

    void Open(int number, Callback on_end);
    void Release() override;

protected:
    void HideEndCallback() override { Release(); }

private:
    Ref<vqGui::AppTextBindComponent> MAX_TRANSIT_NUM_BIND;
    Ref<AppButton> CLOSE_BTN;
    Callback m_on_end;
};
