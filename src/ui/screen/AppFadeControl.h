#pragma once

#include <string_view>

#include "engine/ui/Image.h"
#include "framework/object/vqScriptBase.h"

/// A value on its straight way from one rate to another.
struct FadeProgress {
    void Start(float from, float to, float seconds);

    /// Moves on by one frame and gives the value.
    float Advance();

    bool is_running = false;
    bool is_pause = false;
    float base_rate = 0;
    float end_rate = 0;
    float fade_time = 0;
    float now_time = 0;
};

/// The image of the full-screen fade. Its material hides the dark parts of its sprite until the range has passed them.
class AppFadeGraphicComponent : public Image {
public:
    static void Describe(Fields<AppFadeGraphicComponent>& fields);

    void SetRange(float range);
    void SetColor(Color col) { color = col; }

protected:
    void OnCreate() override { SetRange(Range); }

private:
    float Range = 1;
};

/// Covers the screen with a colour and uncovers it, from wherever the last fade stood. While it covers anything it
/// takes all touches, unless `is_no_block` was set. A negative time means the default.
class AppFadeControl : public vqScriptBase {
public:
    enum class eFadeType {
        None,
        Animation,        ///< With the waiting mark.
        PatternGradation, ///< It sweeps over a pattern sprite.
    };

    static void Describe(Fields<AppFadeControl>& fields);

    static AppFadeControl& Instance();
    static Ref<SceneObject> GetObject() { return Instance().GetSceneObject(); }

    static void StartFadeIn(float time = -1, bool is_no_block = false, eFadeType fade_type = eFadeType::None,
                            std::string_view pattern_sprite = {}) {
        StartFadeIn(Color::BLACK, time, is_no_block, fade_type, pattern_sprite);
    }
    static void StartFadeOut(float time = -1, bool is_no_block = false, eFadeType fade_type = eFadeType::None,
                             std::string_view pattern_sprite = {}) {
        StartFadeOut(Color::BLACK, time, is_no_block, fade_type, pattern_sprite);
    }
    static void StartFadeIn(Color col, float time = -1, bool is_no_block = false, eFadeType fade_type = eFadeType::None,
                            std::string_view pattern_sprite = {});
    static void StartFadeOut(Color col, float time = -1, bool is_no_block = false,
                             eFadeType fade_type = eFadeType::None, std::string_view pattern_sprite = {});

    /// Ends a running fade. 0 is clear and 1 is covered.
    static void SetAlpha(float rate);

    /// Only red, green and blue.
    static void SetColor(Color col);

    static bool IsNowFade() { return Instance().m_fade.is_running; }
    static float GetNowFadeAlpha() { return Instance().m_alpha; }
    static void SetPause(bool status) { Instance().m_fade.is_pause = status; }

protected:
    void OnFrame() override;

private:
    void SetupFadeSetting(float time, Color col, bool is_no_block, eFadeType fade_type, std::string_view pattern_sprite,
                          float end_rate);
    void ShowAlpha(float alpha);

    Ref<CanvasGroup> m_canvas_group;
    Ref<AppFadeGraphicComponent> FADE_IMAGE;
    Ref<SpriteAtlas> FADE_PATTERN_ATLAS;
    float m_default_fade_time = 0.5f;

    static inline Ref<AppFadeControl> m_instance;

    FadeProgress m_fade;
    float m_alpha = 0;
    bool m_is_no_blocks_raycasts = false;
    eFadeType m_current_fade_type = eFadeType::None;
};

/// Fades one image of a screen: in is to transparent, out is to opaque. A negative time means the default.
class AppFadeControlImage : public vqScriptBase {
public:
    static void Describe(Fields<AppFadeControlImage>& fields);

    void StartFadeIn(float time = -1) { StartFadeIn(Color::BLACK, time); }
    void StartFadeIn(Color col, float time = -1) { Start(col, time, 0); }
    void StartFadeOut(float time = -1) { StartFadeOut(Color::BLACK, time); }
    void StartFadeOut(Color col, float time = -1) { Start(col, time, 1); }

    void SetColor(Color col);
    void SetColor(float r, float g, float b) { SetColor({r, g, b, GetNowFadeAlpha()}); }
    void SetAlpha(float rate);

    bool IsNowFade() const { return m_fade.is_running; }
    float GetNowFadeAlpha() const { return IMAGE ? IMAGE->color.a : 0; }
    void SetPause(bool status) { m_fade.is_pause = status; }

protected:
    void OnFrame() override;

private:
    void Start(Color col, float time, float end_rate);

    Ref<Image> IMAGE;
    float m_default_fade_time = 1;

    FadeProgress m_fade;
};
