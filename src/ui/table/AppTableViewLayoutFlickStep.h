#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/input/AppInput.h"
#include "framework/vqFlag.h"

class AppTableViewLayout;
class SceneObject;

/// Follows one touch, and finds which way it swipes by its speed or its distance.
class AppTableViewLayoutFlickInput : public AppInput {
public:
    static constexpr float FLICK_VELOCITY = 1500;
    static constexpr float FLICK_DISTANCE = 100;
    static constexpr float DRAG_DISTANCE = 300;

    /// The side from which the next item comes: a finger that moves to the left gives `Right`.
    enum class eMoveDir { None, Left, Right };

    using OnStart = Delegate<void(Vector2)>;
    using OnSwipe = Delegate<void(Vector2, eMoveDir)>;

    AppTableViewLayoutFlickInput();
    void OnConstructed() override;
    void Release();

    void SetCallback(OnStart start, OnSwipe end, OnSwipe flick);
    void StartTouch();
    void EndTouch();
    eMoveDir GetMoveDirection() const { return m_move_dir; }

    /// Whether the touch began on or below an object whose name contains `name`.
    bool IsPressObject(std::string_view name) const;

    void PreExecution() override;

    /// An owner that wants flicks connects it to `OnFlick`.
    void OnFlickCallback(int touch_id, float flick_time, Vector2 position, Vector2 dir, float len);

private:
    void OnTouchStartCallback(int touch_id, Vector2 position, bool is_double_tap);
    void OnTouchEndCallback(int touch_id, Vector2 position);

    bool m_touch = false;
    eMoveDir m_move_dir = eMoveDir::None;
    float m_start_pos = 0;
    float m_prev_pos = 0;
    std::vector<Ref<SceneObject>> m_pressed;

    OnStart m_on_touch_start_callback;
    OnSwipe m_on_touch_end_callback;
    OnSwipe m_on_flick_callback;
};

/// Turns a swipe over a horizontal, centring table view into a step of exactly one item.
class AppTableViewLayoutFlickStep : public Shared {
public:
    using eMoveDir = AppTableViewLayoutFlickInput::eMoveDir;

    struct stSettingInfo {
        Ref<AppTableViewLayout> tableview;
        float tableview_move_next_rate = 0;
        Delegate<void(bool)> filter_callback; ///< True when a touch begins a step, false when the step ends.
        Delegate<void(eMoveDir)> flick_start_callback;
        Delegate<void()> flick_end_callback;
        std::vector<std::string> tableview_item_name_list; ///< Parts of the names of the objects that take a swipe.
    };

    /// Touches count from `SetActive(true)` on.
    bool Initialize(stSettingInfo info);
    void SetActive(bool state);
    void Release();

    /// Once per frame.
    void Update();

    void ScrollLeft() { Scroll(eMoveDir::Left); }
    void ScrollRight() { Scroll(eMoveDir::Right); }

    /// The item nearest the centre now, and when the last step ended.
    int GetCurrentPage() const;
    int GetCurrentIndex() const { return m_current_index; }

    /// From the screen's lower left corner to its centre as the origin.
    static Vector3 ConvertBasePosFromLBtoCC(Vector3 position);
    bool IsInTableViewLayout(Vector3 position) const;

private:
    void OnTouchEndInput(Vector2 position, eMoveDir dir);
    void Scroll(eMoveDir dir);
    void OnEndMoveTableView(Ref<AppTableViewLayout> com);

    enum class eFlag {
        TableViewMoving,
        Scrolling, ///< A step runs, and waits for the view to come to rest.
        OnTouching,
        CallNextMove, ///< The view has taken the move, and will call back at its end.
    };

    bool Check(eFlag flag) const { return m_flag.Check(0, flag); }
    void Set(eFlag flag, bool is_set) { m_flag.Set(0, flag, is_set); }

    std::shared_ptr<AppTableViewLayoutFlickInput> m_touch_info;
    stSettingInfo m_setting_info;
    vqFlag m_flag;
    float m_inertia_end_time = 0;
    int m_current_index = 0;
};
