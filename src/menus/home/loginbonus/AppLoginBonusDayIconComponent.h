#pragma once

#include <memory>

#include "framework/object/vqScriptBase.h"

class ClipPlayer;
class Image;
struct AppUserLogboFrameSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// One day of a login bonus: its number, its reward, and a mark once it has been received. Today's mark is stamped
/// with an animation, and the next day points out of a balloon.
class AppLoginBonusDayIconComponent : public vqScriptBaseExtend {
public:
    using Day = AppUserLogboFrameSummaryData;

    static constexpr char GET_ICON_ANIMATION_NAME[] = "GetIcon";
    static constexpr char NEXT_ICON_ANIMATION_NAME[] = "NextBalloon";

    static void Describe(Fields<AppLoginBonusDayIconComponent>& fields);

    void Initialize(const std::shared_ptr<Day>& day);
    void Release();

    /// Only today's mark is stamped.
    bool SetActiveGetIcon();
    void SetActiveGetIconAnimation(bool active);
    bool PlayNextAnim();

    bool IsPlayGetAnim() const { return m_is_play_get_anim; }
    bool IsPlayNextAnim() const { return m_is_play_next_anim; }
    bool IsPlayingGetAnim() const { return GET_ICON_ANIM && m_is_playing_get_anim; }
    bool IsPlayingNextAnim() const { return NEXT_ICON_ANIM && m_is_playing_next_anim; }

    const std::shared_ptr<Day>& GetData() const { return m_login_bonus_data; }

private:
    void InitGetIcon();
    void StopNextAnim();

    Ref<vqGui::AppTextComponent> DAY_NUM_TEXT;
    Ref<SceneObject> GET_ICON_OBJ;
    Ref<ClipPlayer> GET_ICON_ANIM;
    Ref<vqGui::AppTextComponent> NUM_TEXT;
    Ref<Image> IMAGE;
    Ref<SceneObject> FILTER_OBJ;
    Ref<ClipPlayer> NEXT_ICON_ANIM;

    std::shared_ptr<Day> m_login_bonus_data;
    bool m_is_play_get_anim = false;
    bool m_is_play_next_anim = false;
    bool m_is_playing_get_anim = false;
    bool m_is_playing_next_anim = false;
};
