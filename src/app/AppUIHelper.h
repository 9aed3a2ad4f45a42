#pragma once

#include <array>
#include <string_view>

#include "base/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

class ClipPlayer;
class RectTransform;
class SceneObject;

/// The geometry of the user interface, which is fixed once per run, and small utilities for all screens.
namespace AppUIHelper {

enum class eAspectType { ratio_16_9, ratio_4_3, ratio_2_1, ratio_not };

enum class eRectTransformType {
    Center,
    StretchFill,
    ScreenAspect, ///< Covers its parent, in the design's shape.
    Left,
    Right,
    TypeMax, ///< Left as it is.
};

using InitFunc = Delegate<bool()>;
using ErrWorkFunc = Delegate<void()>;

// The areas, in layout units. Each Calculate stores what its Get gives.

constexpr Vector2 GetDefaultScreenSize() {
    return {1920, 1080};
}

/// Also the aspect type and the area rate. A very wide screen gets a 16:9 area in its middle.
Vector2 CalculateUIArea();
eAspectType CalculateAspectType(float width, float height);
void CalculateUIAreaRate();
void CalculateInputRatio();
Vector2 CalculateInputMargin();

Vector2 GetUIArea();
eAspectType GetAspectType();
float GetUIAreaRate(); ///< Layout units per pixel.
float GetInputRatioX();
float GetInputRatioY();
Vector2 GetInputMargin();

/// Fixed by its first call.
Vector2 GetUIAreaSafe();

/// From pixels to a space in which the safe area's shorter side runs from 0 to 1.
void CalculateNormalizedPosition(Vector2& position);
bool IsInUIAreaPosition(Vector2 position);

/// Moves a box with those half sizes, measured from the layout's centre, into the layout.
void CalclatePositionInScreen(Vector3& position, Vector2 extends);

/// 16 and 9 for 1920 and 1080.
std::array<int, 2> GetAspect(float width_base, float height_base);

// The viewport, in pixels

Vector2 GetScreenSize();
Vector2 GetScreenRate();
float GetScreenLeftPos();
float GetScreenRightPos();
float GetScreenTopPos();
float GetScreenBottomPos();

/// Where the centre of a box at `pos + center` has to be to lie in the viewport; `pos` if it is too large for that.
Vector2 GetScreenCompressionPosition(Vector2 pos, Vector2 center, Vector2 size);

// Objects. Null is passed over.

void SetRectTransformParam(Ref<RectTransform> rect_trans, eRectTransformType type);
void AttachSceneObject(Ref<SceneObject> parent, Ref<SceneObject> child);

/// Makes the images in the tree opaque, or half transparent.
void SetObjectAppearanceActive(Ref<SceneObject> target_object, bool active, bool change_interactable);
void SetMaskableEnable(Ref<SceneObject> target_object, bool enable);

// These show a clip's pose without playing it. False if there is no such clip.
bool SetAnimationTime(Ref<ClipPlayer> anim, std::string_view clip_name, float time);
inline bool SetAnimationStartTime(Ref<ClipPlayer> anim, std::string_view clip_name) {
    return SetAnimationTime(anim, clip_name, 0);
}
bool SetAnimationEndTime(Ref<ClipPlayer> anim, std::string_view clip_name);

/// Of player 0 to 3.
Color GetPlayerColor(int player_index);

// Callbacks and numbers

template <class Signature>
bool IsActiveDelegate(const Delegate<Signature>& prg) {
    return prg.IsAlive();
}

/// Runs a step of an initialisation, and `err_prg` if it fails.
bool CheckResultFunction(const InitFunc& prg, const ErrWorkFunc& err_prg = {});

constexpr bool IsRangeValue(int value, int from, int to) {
    return from <= value && value <= to;
}
constexpr bool IsRangeValueF(float value, float from, float to) {
    return from <= value && value <= to;
}

/// To that many decimals; halves go away from zero.
float RoundUp(float value, int digits);
int GCD(int x, int y);

/// The index of the highest set bit; -1 for 0.
int GetMSB(int val);
int CountBit32(int val);

/// With every bit below the highest set as well.
int GetRightBitFill(int val);

} // namespace AppUIHelper
