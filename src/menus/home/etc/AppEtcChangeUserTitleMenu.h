#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/home/etc/AppEtcUserTitleSelectWindow.h"

class AppMenuHttpRequestUserTitleChange;

/// The page on which the player picks the title shown under their name, among the titles they own, and sends it.
class AppEtcChangeUserTitleMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_PRI = 291;
    static constexpr int SLOT_COUNT = 3;
    /// The place of a slot's choice when nothing is chosen.
    static constexpr int NO_TITLE = -1;

    enum class eButtonType { Select1, Select2, Select3, OK };

    static void Describe(Fields<AppEtcChangeUserTitleMenu>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }

    // For tests.
    bool IsSendable() const;
    int GetChosenIndex(int slot) const { return m_now_title_index[slot]; }
    const AppEtcUserTitleSelectWindow::Titles& GetTitles(int slot) const { return m_title_data[slot]; }

protected:
    void OnFrame() override;

private:
    void CreateUserTitleData();
    void SetUserTitle();
    void UpdateSendButton();
    void OnButtonTaped(const AppButtonEvent::stEventInfo& info);
    void OnSelectTitle(int index);
    void OnSucces(const std::string& error, const std::any& data);
    void OnError(const std::string& error, const std::any& data);
    std::string GetChosenName(int slot) const;

    Ref<SceneObject> NOW_USER_TITLE;
    Ref<SceneObject> TITLE_BUTTON_1;
    Ref<SceneObject> TITLE_BUTTON_2;
    Ref<SceneObject> TITLE_BUTTON_3;
    Ref<SceneObject> TITLE_BUTTON_TEXT_1;
    Ref<SceneObject> TITLE_BUTTON_TEXT_2;
    Ref<SceneObject> TITLE_BUTTON_TEXT_3;
    Ref<SceneObject> USER_TITLE_SELECT_WINDOW;
    Ref<SceneObject> OK_BUTTON;

    std::array<AppEtcUserTitleSelectWindow::Titles, SLOT_COUNT> m_title_data;
    Ref<AppEtcUserTitleSelectWindow> m_title_select_window;
    std::shared_ptr<AppMenuHttpRequestUserTitleChange> m_request;
    std::array<int, SLOT_COUNT> m_now_title_index{};
    std::array<int, SLOT_COUNT> m_old_title_index{};
    int m_now_select_button_index = 0;
};
