#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/input/AppInput.h"

class SceneObject;

/// Reports a horizontal swipe when its touch ends.
class AppMenuTouchInfo : public AppInput {
public:
    static constexpr float FLICK_VELOCITY = 1500;
    static constexpr float DRAG_DISTANCE = 300;

    /// The side from which the next page comes: a finger that moves to the left gives `Right`.
    enum class eMoveDir { None, Left, Right };
    using OnFlickCallback = Delegate<void(Vector2, eMoveDir)>;

    AppMenuTouchInfo();
    void OnConstructed() override;

    /// With a name, only a touch counts that begins on or below an object whose name contains it.
    using AppInput::Initialize;
    void Initialize(OnFlickCallback callback, std::string target_item_name);
    void Release();

    void SetEnable(bool enable) { m_enable = enable; }

    /// Whether it is following a touch.
    bool IsEnable() const { return m_enable && m_touch; }

    void StartTouch();
    void EndTouch();

    void PreExecution() override;

private:
    void OnTouchStartCallback(int touch_id, Vector2 position, bool is_double_tap);
    void OnTouchEndCallback(int touch_id, Vector2 position);

    OnFlickCallback m_on_flick_callback;
    std::string m_target_item_name;
    bool m_enable = true;
    bool m_touch = false;
    eMoveDir m_move_dir = eMoveDir::None;
    float m_start_pos = 0;
    float m_prev_pos = 0;
};

/// Follows two touches: where each began, how long it has lasted and how far it has strayed. The mouse counts as the
/// first. Distances are |dx| + |dy|, and are 0 for a touch that is not down.
class AppMenuInput : public Shared {
public:
    static constexpr int MAX_TOUCH = 2;
    static constexpr float LONG_TAP_TIME = 0.6f;
    static constexpr float NOWHERE = std::numeric_limits<float>::lowest();

    static AppMenuInput& Instance();
    static void Release();

    void OnConstructed() override;

    void RegistFlickCallback(AppInput::FlickHandler handler);
    void ReleaseFlickCallback();

    bool IsTouch(int id) const { return GetRecord(id).isTouch; }
    Vector2 GetStartPosition(int id) const { return GetRecord(id).stPosition; }
    Vector2 GetPosition(int id) const { return GetRecord(id).position; }
    float GetTapTime(int id) const;
    bool IsLongTap(int id) const { return GetTapTime(id) >= LONG_TAP_TIME; }

    /// Of its last move.
    float GetMagnitude(int id) const { return GetHeld(id).magnitude; }

    // The farthest that it has been from its start: in pixels, in viewport units, along one axis, and where that was.
    float GetTouchStartMaxMagnitude(int id) const { return GetHeld(id).maxStMagnitude; }
    float GetTouchStartMaxMagnitudeScreenRate(int id) const { return GetHeld(id).maxStMagnitudeScrRate; }
    float GetTouchStartLongestDistance(int id) const {
        return std::max(GetHeld(id).stLongestDistance.x, GetHeld(id).stLongestDistance.y);
    }
    float GetTouchStartLongestPositionX(int id) const { return GetHeld(id).stLongestPosition.x; }
    float GetTouchStartLongestPositionY(int id) const { return GetHeld(id).stLongestPosition.y; }

    // Of the last touch that has ended.
    float GetCurrentTapTime(int id) const { return GetRecord(id).currentTapTime; }
    float GetCurrentMaxMagnitude(int id) const { return GetRecord(id).currentMaxMagnitude; }

    std::vector<int> GetTapIdList() const;
    int GetTapNum() const { return static_cast<int>(GetTapIdList().size()); }
    bool IsFirstTapOnly() const { return IsTouch(0) && GetTapNum() == 1; }
    Vector2 GetScreenSizeRate() const { return m_screen_size_rate; }

private:
    struct sTouchInfo {
        bool isTouch = false;
        Vector2 position{NOWHERE, NOWHERE};
        Vector2 stPosition{-NOWHERE, -NOWHERE};
        float pressStTime = 0;
        float magnitude = 0;
        float maxStMagnitude = 0;
        float maxStMagnitudeScrRate = 0;
        Vector2 stLongestDistance;
        Vector2 stLongestPosition{NOWHERE, NOWHERE};
        float currentTapTime = 0;
        float currentMaxMagnitude = 0;
    };

    sTouchInfo GetRecord(int id) const;
    sTouchInfo GetHeld(int id) const { return IsTouch(id) ? GetRecord(id) : sTouchInfo(); }

    void OnTouchStart(int id, Vector2 position, bool is_double_tap);
    void OnTouch(int id, Vector2 position);
    void OnTouchEnd(int id, Vector2 position);

    std::shared_ptr<AppInput> m_input;
    std::array<sTouchInfo, MAX_TOUCH> m_touchInfo;
    Vector2 m_screen_size_rate;
};
