#pragma once

#include <memory>
#include <vector>

#include "menus/gacha/AppMenuGacha.h"
#include "ui/dialog/AppMessageBox.h"

class AppMenuHttpReqUserTutorialRetryGachaExecuteFlow;

/// The tutorial's free draw of one card, on the ordinary draw screen: the card is drawn here from two fixed tables, as
/// often as the player likes, and only the card accepted at last goes to the server, once the master data is on the
/// device. No gems are spent, and windows and a pointer guide the player.
class AppMenuTutorialGacha : public AppMenuGacha {
public:
    static constexpr char MAILBOX[] = "AppMenuTutorialGacha";
    /// Out of 100, the draws that come from the first table.
    static constexpr int RARE2_RATE = 80;

    enum class eTutorialState { None, Wait, Active };
    enum class eProgress { SelectYes = 1, MenuTap, TransEdit };
    enum class eSendMessageType { GachaPopup, ExecGacha, CancelGacha, ConsumeGem, MenuTap, TransEdit, GachaRetry };

    struct stGachaProbability {
        int support_card_id = 0;
        float rate = 1.0f; ///< Every card is as likely as the others, whatever this says.
    };
    using DrawTable = std::vector<stGachaProbability>;

    static void Describe(Fields<AppMenuTutorialGacha>& fields);

    /// One card from the tables: four draws in five from `rare2`, and within a table every card alike. Null when a
    /// table is empty. `drawn` keeps the ids drawn so far, and decides whether the card is new.
    static std::shared_ptr<AppGachaResultData> DrawsGachaResult(const DrawTable& rare2, const DrawTable& rare3,
                                                                std::vector<int>& drawn);

    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Execution() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;

    eTutorialState GetTutorialState() const { return m_tutorial_state; }
    const std::shared_ptr<AppGachaResultData>& GetGachaResult() const { return m_gacha_result_data; }

protected:
    void MenuEndReleaseDerived() override;
    void InitBannerImage(const Gacha* row) override;
    void ReleaseBannerImage() override {}
    void SetGemConsumeText() override;
    void InitFirstDerived() override;
    void RegistButton(int group) override;
    void InitializeDerived() override;
    void SetInitInfo(const std::any& data) override;
    bool CheckSupportCardMaxOver() override { return false; }
    AppMenuGachaWindow::stSettingInfo GetGachaWindowSettingInfo(const Gacha* row, Ref<Sprite> sprite,
                                                                bool serial) override;
    void ExecuteGacha() override;
    void OnTouchEnd(int touch_id, Vector2 position) override;
    int GetPossessionItemNum(const Gacha*) override { return m_free_gem_num; }
    int GetFreeGemNum() override { return m_free_gem_num; }
    int GetPaidGemNum() override { return 0; }
    void SendMessageForDerivedClass(int request_id) override;
    Ref<Sprite> GetItemIcon(const Gacha* row) override;
    std::string GetGachaName(const Gacha* row) override;
    std::string GetItemName(const Gacha* row) override;

private:
    void Post(eSendMessageType type);
    void HandleMessage(eSendMessageType type);
    void ShowTutorialWindow(const char* title, int image_type, eSendMessageType on_exit);
    void InitializeAnimation(bool use_fade);
    void OpenCardBox();
    void OnCardBoxAnswer(AppMessageBoxButton::eButtonID button);
    void CheckMasterData();
    void OnEndDownloadCheck();
    void WaitForMasterData();
    void RequestRetryGacha();
    void OnRetryGachaError();
    void TransNextRoom();
    static void TransTitle();

    Ref<SceneObject> POINTER_POS_RECT;

    eTutorialState m_tutorial_state = eTutorialState::None;
    int m_free_gem_num = 0;
    bool m_master_download = false;
    std::shared_ptr<AppGachaResultData> m_gacha_result_data;
    std::vector<int> m_gacha_new;
    DrawTable m_gacha_rare2_table;
    DrawTable m_gacha_rare3_table;
    std::shared_ptr<AppMenuHttpReqUserTutorialRetryGachaExecuteFlow> m_retry_gacha_flow;
    bool m_ignore_tap = false;
    Ref<Sprite> m_banner_image;
};
