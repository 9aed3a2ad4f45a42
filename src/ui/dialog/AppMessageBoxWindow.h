#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"

class AppButtonStyleComponent;
class AppSpringRectTransform;
class ClipPlayer;
class Image;
class LayoutGroup;
class RectTransform;
class ScrollBar;
class ScrollView;
class SizeFitter;

namespace vqGui {
class AppTextComponent;
}

/// One window of `AppMessageBox`: a title, a text that scrolls if it must, and a row of buttons. It slides in from
/// below.
class AppMessageBoxWindow : public Component {
public:
    using stSEInfo = MessageBoxSounds;
    using ButtonList = std::vector<AppMessageBoxButton::stInfo>;

    static constexpr char CLOSE_ANIMATION_NAME[] = "CloseWindow";

    static void Describe(Fields<AppMessageBoxWindow>& fields);

    /// Once per window. It makes the most group of that priority its own.
    void Initialize(int button_gp);
    void Release();

    void Show(int handle, std::string_view title, std::string_view message, ButtonList button_list,
              AppMessageBox::eMessageType mes_type, stSEInfo se_info, Delegate<void()> on_end_open, bool is_lock);
    void Hide();

    /// It is the newest box again: a slide-in that was cut short is over, and a slide-out goes on.
    void InitReActiveWindow();

    /// Gives the back key to the button that answers it, if any.
    void RegistBackKeyEvent();

    /// Leaves by its "CloseWindow" clip rather than by the spring.
    void PlayCloseAnimation();

    void SetActive(bool state);
    void SetActiveFilter(bool state);
    void SetActiveInput(bool state) { m_is_active_input = state; }
    bool IsActiveInput() const { return m_is_active_input; }

    int GetHandle() const { return m_handle; }
    int GetButtonEventGroupPriority() const { return m_button_gp_pri; }
    const ButtonList& GetButtonInfo() const { return m_button_info_list; }
    AppMessageBox::eMessageType GetMessageType() const { return m_message_type; }

protected:
    // The sounds of a showing, and of a button by the box's meaning of it.
    virtual void PlayButtonSE(Ref<AppButtonStyleComponent> style, AppMessageBoxButton::eButtonID id);
    virtual void PlaySEOpenStart();
    virtual void PlaySEOpenEnd();
    virtual void PlaySECloseStart();

private:
    enum class eStatusID { Invalid, Standby, ShowStandby, ShowAnim, Active, HideAnim, HideAnimEnd, Hide };

    /// The sizes of the areas as the blueprint has them, taken once.
    struct stAreaBaseInfo {
        Vector2 base_size;
    };
    struct stMainAreaInfo {
        stAreaBaseInfo base_info;
        stAreaBaseInfo viewport_info;
    };
    struct stTitleAreaInfo {
        stAreaBaseInfo base_info;
    };
    struct stButtonAreaInfo {
        stAreaBaseInfo base_info;
    };

    /// After those of the slots, which are their indices.
    enum eButtonId { Filter = 100, MainMes };

    void CreateButtonGroup();
    void InitTitle(std::string_view title);
    void InitMessage(std::string_view message);
    void InitButton();
    void InitBaseArea();
    void UpdateMainMessageScrollActive();
    void UpdateMainMessageAreaHeight();
    Vector2 CalculateWindowSize() const;
    void InitCenterPosition();

    void PlayOpenSpringAnimation();
    void OnEndOpenSpringAnimation(Ref<AppSpringRectTransform>);
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void PlayCloseSpringAnimation();
    void OnEndCloseSpringAnimation(Ref<AppSpringRectTransform>);
    void OnEndCloseAnimation(Ref<ClipPlayer>);
    void OnEndClose();
    void CallbackButton(int index);

    Ref<RectTransform> WINDOW_RECT;
    Ref<RectTransform> BASE_AREA_RECT;
    Ref<RectTransform> TOP_AREA_RECT;
    Ref<RectTransform> TITLE_AREA_RECT;
    Ref<RectTransform> MAIN_AREA_RECT;
    Ref<RectTransform> BUTTON_AREA_RECT;
    Ref<vqGui::AppTextComponent> TITLE_MESSAGE;
    Ref<vqGui::AppTextComponent> MAIN_MESSAGE;
    Ref<ScrollView> MAIN_MES_SCROLL;
    Ref<ScrollBar> MAIN_MES_SCROLLBAR;
    Ref<RectTransform> MAIN_MES_CONTENT;
    std::vector<Ref<AppButton>> BUTTON_LIST;
    Ref<SizeFitter> BUTTON_FITTER;
    Ref<LayoutGroup> BUTTON_LAYOUT;
    Ref<Image> FILTER_IMAGE;
    Ref<AppSpringRectTransform> SPRING_RECT;
    float OPEN_SPRING_POWER = 17;
    float CLOSE_SPRING_POWER = 10;

    // As the blueprint has them. The main area and its view are at their largest there.
    stMainAreaInfo m_main_area_info;
    stTitleAreaInfo m_title_area_info;
    stButtonAreaInfo m_button_area_info;
    Vector2 m_window_size;

    eStatusID m_status = eStatusID::Invalid;
    int m_button_gp_pri = -1;
    int m_handle = -1;
    ButtonList m_button_info_list;
    AppMessageBox::eMessageType m_message_type = AppMessageBox::eMessageType::Non;
    stSEInfo m_se_info;
    Delegate<void()> m_on_end_open;
    int m_select_button_index = -1;
    bool m_is_active_input = false;
    bool m_is_lock = false;
};
