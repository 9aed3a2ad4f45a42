/*
 * Works out how screen pixels map to the layout and keeps the results in one shared s_geometry,
 * beside helpers for rects, animation poses and bits. CalculateUIArea sets the aspect type, the
 * area and the rate, in that order. GetUIAreaSafe has to run before CalculateInputRatio and
 * CalculateInputMargin, because these read the stored safe area directly and find zeros until
 * then. After these steps CalculateNormalizedPosition and IsInUIAreaPosition can convert pixel
 * positions.
 */
#include "app/AppUIHelper.h"

#include <bit>
#include <cmath>
#include <numeric>

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/object/vqSceneObject.h"
#include "ui/button/AppButton.h"

namespace AppUIHelper {

namespace {

constexpr std::array PLAYER_COLORS = {Color::FromBytes(0x0a, 0xf1, 0x12), Color::FromBytes(0xff, 0xc0, 0x00),
                                      Color::FromBytes(0xcf, 0x14, 0xeb), Color::FromBytes(0x00, 0xa8, 0xff)};

struct Geometry {
    eAspectType asp_type = eAspectType::ratio_not;
    Vector2 ui_area;
    Vector2 ui_area_safe;
    float ui_area_rate = 0;
    Vector2 input_ratio;
    Vector2 input_margin;
};

constinit Geometry s_geometry;

Vector2 GetLayoutSize() {
    return {vqGui::vqLayerViewPort::GetScreenWidth(), vqGui::vqLayerViewPort::GetScreenHeight()};
}

// The rate turns pixels into layout units, and the margin then moves the origin to the safe area's
// corner.
Vector2 ToSafeArea(Vector2 pixels) {
    return pixels * s_geometry.ui_area_rate - s_geometry.input_margin;
}

// Expects a rect stretched over its parent with no size delta, so that its size is the parent's
// and the new delta is pure overhang. With a 16:9 design a 2000x1000 parent needs a height of 1125
// and gets {0, 125}. For a 1600x1000 parent the height would be just 900, so the width grows to
// about 1778 instead.
void CoverParentInDesignShape(RectTransform& rect) {
    const Vector2 design{float(vqViewPort::GetDefaultScreenWidth()), float(vqViewPort::GetDefaultScreenHeight())};
    if (design.x == 0 || design.y == 0) return;
    const Vector2 size = rect.GetRect().Size();
    const float height = size.x * design.y / design.x;
    rect.SetSizeDelta(height >= size.y ? Vector2{0, height - size.y}
                                       : Vector2{size.y * design.x / design.y - size.x, 0});
}

template <class Control>
void SetInteractable(const SceneObject& root, bool interactable) {
    for (const Ref<Control> control : root.GetComponentsInChildren<Control>()) control->interactable = interactable;
}

} // namespace

Vector2 CalculateUIArea() {
    const Vector2 layout = GetLayoutSize();
    const bool is_wide = CalculateAspectType(layout.x, layout.y) == eAspectType::ratio_2_1;
    // A 2160x1080 layout gives 1080 / 9 * 16 = 1920, which leaves 120 unused on both sides.
    s_geometry.ui_area = {is_wide ? layout.y / 9 * 16 : layout.x, layout.y};
    CalculateUIAreaRate();
    return s_geometry.ui_area;
}

// The ratio is compared in whole hundredths: 1920x1080 gives 177, and 176 to 178 pass as 16:9.
// Ratios from 2 to just below 3 count as 2:1. A call also overwrites what GetAspectType returns.
eAspectType CalculateAspectType(float width, float height) {
    const float percent = std::trunc(width / height * 100);
    return s_geometry.asp_type = std::abs(177 - percent) <= 1      ? eAspectType::ratio_16_9
                                 : std::abs(133 - percent) <= 1    ? eAspectType::ratio_4_3
                                 : std::trunc(width / height) == 2 ? eAspectType::ratio_2_1
                                                                   : eAspectType::ratio_not;
}

void CalculateUIAreaRate() {
    // A viewport shorter than the screen is measured by width, a full-height one by height, where
    // 1080 units on 1440 pixels give 0.75.
    const int axis = vqViewPort::GetViewPortRect().height != 1 ? 0 : 1;
    s_geometry.ui_area_rate = s_geometry.ui_area[axis] / Screen::SIZE[axis];
}

void CalculateInputRatio() {
    const Vector2 safe = s_geometry.ui_area_safe;
    // The longer side gets the factor above 1: 1920x1080 gives {1.78, 1}, and a square gives {1,
    // 1}.
    s_geometry.input_ratio = {safe.x > safe.y ? safe.x / safe.y : 1, safe.y > safe.x ? safe.y / safe.x : 1};
}

Vector2 CalculateInputMargin() {
    return s_geometry.input_margin = (GetLayoutSize() - s_geometry.ui_area_safe) / 2;
}

Vector2 GetUIArea() {
    return s_geometry.ui_area;
}

eAspectType GetAspectType() {
    return s_geometry.asp_type;
}

float GetUIAreaRate() {
    return s_geometry.ui_area_rate;
}

float GetInputRatioX() {
    return s_geometry.input_ratio.x;
}

float GetInputRatioY() {
    return s_geometry.input_ratio.y;
}

Vector2 GetInputMargin() {
    return s_geometry.input_margin;
}

Vector2 GetUIAreaSafe() {
    // A width of 0 marks the area as not yet taken; later layout changes no longer reach it.
    if (s_geometry.ui_area_safe.x == 0) s_geometry.ui_area_safe = GetLayoutSize();
    return s_geometry.ui_area_safe;
}

void CalculateNormalizedPosition(Vector2& position) {
    const Vector2 point = ToSafeArea(position);
    // With a 1920x1080 area, a rate of 0.75 and no margin, pixel (1280, 720) becomes (960, 540),
    // then (0.5, 0.5), and the input ratio makes it (0.89, 0.5).
    position = Scale({point.x / s_geometry.ui_area.x, point.y / s_geometry.ui_area.y}, s_geometry.input_ratio);
}

bool IsInUIAreaPosition(Vector2 position) {
    const Vector2 point = ToSafeArea(position);
    return IsRangeValueF(point.x, 0, s_geometry.ui_area_safe.x) && IsRangeValueF(point.y, 0, s_geometry.ui_area_safe.y);
}

void CalclatePositionInScreen(Vector3& position, Vector2 extends) {
    // In a 1920-wide layout a box with a half width of 100 may have its centre from -860 to 860; z
    // is left alone.
    const Vector2 reach = GetLayoutSize() / 2 - extends;
    for (const int axis : {0, 1}) position[axis] = Clamp(position[axis], -reach[axis], reach[axis]);
}

std::array<int, 2> GetAspect(float width_base, float height_base) {
    const int width = static_cast<int>(std::ceil(width_base));
    const int height = static_cast<int>(std::ceil(height_base));
    // GCD gives 0 for two zeros, and the minimum of 1 keeps the divisions valid.
    const int divisor = std::max(GCD(width, height), 1);
    return {width / divisor, height / divisor};
}

Vector2 GetScreenSize() {
    return Scale(Screen::SIZE, vqViewPort::GetViewPortRect().Size());
}

Vector2 GetScreenRate() {
    return {GetScreenSize().x / vqViewPort::GetScreenWidth(), GetScreenSize().y / vqViewPort::GetScreenHeight()};
}

float GetScreenLeftPos() {
    return Screen::SIZE.x * vqViewPort::GetViewPortRect().x;
}

float GetScreenRightPos() {
    return GetScreenLeftPos() + GetScreenSize().x;
}

float GetScreenTopPos() {
    return Screen::SIZE.y * vqViewPort::GetViewPortRect().y;
}

float GetScreenBottomPos() {
    return GetScreenSize().y;
}

Vector2 GetScreenCompressionPosition(Vector2 pos, Vector2 center, Vector2 size) {
    const Vector2 screen = GetScreenSize();
    const Vector2 box = Scale(size, GetScreenRate());
    if (box.x > screen.x || box.y > screen.y) return pos;

    const Vector2 origin{GetScreenLeftPos(), GetScreenTopPos()};
    // Measured from the viewport's corner for the clamp, then shifted back. In a viewport 1920
    // wide, a box of 200 centred at 1900 ends at 1820.
    Vector2 middle = pos + center - origin;
    for (const int axis : {0, 1}) middle[axis] = Clamp(middle[axis], box[axis] / 2, screen[axis] - box[axis] / 2);
    return middle + origin;
}

void SetRectTransformParam(Ref<RectTransform> rect_trans, eRectTransformType type) {
    if (!rect_trans) return;
    RectTransform& rect = *rect_trans;
    switch (type) {
        case eRectTransformType::Center:
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetAnchoredPosition({});
            break;
        case eRectTransformType::StretchFill:
        case eRectTransformType::ScreenAspect:
            rect.SetAnchors(Vector2::ZERO, Vector2::ONE);
            rect.SetSizeDelta({});
            rect.SetAnchoredPosition({});
            if (type == eRectTransformType::ScreenAspect) CoverParentInDesignShape(rect);
            break;
        case eRectTransformType::Left:
        case eRectTransformType::Right: {
            const float x = type == eRectTransformType::Left ? 0 : 1;
            rect.SetAnchors({x, rect.GetAnchorMin().y}, {x, rect.GetAnchorMax().y});
            rect.SetPivot({x, rect.GetPivot().y});
            break;
        }
        // Returns before the scale is reset, so TypeMax changes nothing.
        default: return;
    }
    rect.SetLocalScale(Vector3::ONE);
}

void AttachSceneObject(Ref<SceneObject> parent, Ref<SceneObject> child) {
    if (parent && child) vqSceneObject::AddChild(parent, child);
}

void SetObjectAppearanceActive(Ref<SceneObject> target_object, bool active, bool change_interactable) {
    if (!target_object) return;
    // Overwrites the alpha, so an image that had another value does not get it back on
    // reactivation.
    for (const Ref<Image> image : target_object->GetComponentsInChildren<Image>()) image->color.a = active ? 1 : 0.5f;
    if (!change_interactable) return;
    SetInteractable<AppButton>(*target_object, active);
    SetInteractable<Slider>(*target_object, active);
    SetInteractable<TextField>(*target_object, active);
    SetInteractable<Toggle>(*target_object, active);
}

void SetMaskableEnable(Ref<SceneObject> target_object, bool enable) {
    if (!target_object) return;
    for (const Ref<Graphic> graphic : target_object->GetComponentsInChildren<Graphic>()) graphic->maskable = enable;
}

bool SetAnimationTime(Ref<ClipPlayer> anim, std::string_view clip_name, float time) {
    ClipPlayer::State* state = anim ? anim->FindState(clip_name) : nullptr;
    if (!state) return false;

    // A clip that is at rest stays rewound, so that it plays from its start the next time.
    if (state->playing) state->time = time;
    anim->SampleAt(*state, time);
    return true;
}

bool SetAnimationEndTime(Ref<ClipPlayer> anim, std::string_view clip_name) {
    const ClipPlayer::State* state = anim ? anim->FindState(clip_name) : nullptr;
    return state && SetAnimationTime(anim, clip_name, state->GetLength());
}

Color GetPlayerColor(int player_index) {
    // The call to at throws std::out_of_range for an index outside 0 to 3, negative ones included.
    return PLAYER_COLORS.at(player_index);
}

bool CheckResultFunction(const InitFunc& prg, const ErrWorkFunc& err_prg) {
    // An empty step counts as failed, but err_prg is not run for it.
    if (!prg) return false;
    if (prg()) return true;
    err_prg();
    return false;
}

float RoundUp(float value, int digits) {
    const float power = std::pow(10.0f, float(digits));
    // For a very negative digits the power underflows to 0, and the fallback of 1 avoids dividing
    // by it. Ordinary negative digits work: -1 rounds 14 to 10.
    const float factor = power == 0 ? 1 : power;
    return std::round(value * factor) / factor;
}

int GCD(int x, int y) {
    return std::gcd(x, y);
}

int GetMSB(int val) {
    // 8 has a bit width of 4, hence index 3. The cast makes a negative number give 31.
    return std::bit_width(static_cast<uint32_t>(val)) - 1;
}

int CountBit32(int val) {
    return std::popcount(static_cast<uint32_t>(val));
}

int GetRightBitFill(int val) {
    // 5 has its highest bit at 2, so the result is (1 << 3) - 1 = 7. Negative input shifts by 32,
    // which needs the 64-bit 1; 0 shifts by 0 and stays 0.
    return static_cast<int>((uint64_t{1} << (GetMSB(val) + 1)) - 1);
}

} // namespace AppUIHelper
