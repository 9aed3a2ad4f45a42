#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/AppBackKey.h"
#include "framework/flow/vqApplicationManager.h"

/// The component on which the whole client hangs: it brings the subsystems up, steps them in every frame and tells
/// them of pause and resume. It is also everyone's way to the back key.
class AppApplicationManager : public vqApplicationManager {
public:
    enum class eScene { Mock, Menu, SceneMax };
    using OnAppPaused = Delegate<void(bool pause_status)>;

    /// How much later than the engine the scene and the delayed listeners hear of a resume.
    static constexpr float RESUME_DELAY = 0.15f;

    static Ref<AppApplicationManager> Instance();

    // Start-up

    void Initialize() override;
    static bool IsInitialized() { return m_is_initialized; }

    /// Start-up waits for as long as this is set.
    static void SetInitializePause(bool active);
    static bool IsInitializePause();

    int GetDeviceScreenWidth() const { return m_device_screen_width; }
    int GetDeviceScreenHeight() const { return m_device_screen_height; }

    // Time and pause

    /// The real time at the start of this frame.
    static float GetSinceStartUpTime() { return m_realtime_since_start_up; }
    static int64_t GetSinceStartUpTimeTicks();

    static void RegistOnAppPausedCallback(OnAppPaused call_back, bool is_no_delay);
    static void UnRegistOnAppPausedCallback(const OnAppPaused& call_back, bool is_no_delay);

    // Flags

    /// Whether the player has seen the news since the last login bonus.
    static bool IsFindNews() { return Instance()->m_is_find_news; }
    static void FindNew() { Instance()->m_is_find_news = true; }
    static void ResetFindNews() { Instance()->m_is_find_news = false; }

    static bool IsEndTutorial();

    // The device

    static bool IsApplicationEnable(const std::string& package_name);
    static bool IsApplicationInstalled(const std::string& package_name);
    static void CallSystemMessage(const std::string& message);
    static void ShowBackKeyLimitSystemMessage();

    // The back key. Before the manager exists these do nothing, and answer false.

    static bool RegistBackKeyCallback(AppBackKey::eProcessPriId id, AppBackKey::OnBackKey prg);
    static bool RegistBackKeyCallbackButton(AppBackKey::eProcessPriId id, int gpPri, Ref<SceneObject> obj,
                                            bool isMostButton);
    static bool ReleaseBackKeyCallback(AppBackKey::eProcessPriId id);
    static AppBackKey::sInfo GetRegistBackKeyCallbackInfo(AppBackKey::eProcessPriId id);

    /// Removes every registration but those listed.
    static void ResetBackKeyCallback(std::span<const AppBackKey::eProcessPriId> list = {});

    static void SetActiveBackKey(bool status);
    static bool IsActiveBackKeyCallback();
    static void SetActiveBackKeyComponent(bool status);

    static void SetLimitBackKey(AppBackKey::eProcessPriId id);
    static void SetLimitFreeBackKey();
    static void SetLimitBackKeyMenu(bool active);
    static bool IsActiveLimitBackKey();

    static void SetHttpLimitBackKey(bool active);
    static bool IsActiveHttpLimitBackKey();

protected:
    void OnFrame() override;
    void OnAppPause(bool pause_status) override;
    void OnSceneLoaded(const std::string& scene, SceneLoadMode mode) override;

private:
    /// Null before the first `Instance`.
    static Ref<AppApplicationManager> Find();

    Routine InitializeCorutine();
    void StartSubsystems();
    void SpreadPauseStatus();
    Event<void(bool)>& GetPauseChain(bool is_no_delay);
    void TellOfStorageTrouble();

    static inline bool m_is_initialized = false;
    static inline float m_realtime_since_start_up = 0;
    static inline Ref<AppBackKey::AppReturn> m_back_key_com;

    bool m_is_initialize_pause = false;
    bool m_is_find_news = false;
    bool m_current_pause_status = false;
    enum class eStorageTrouble { None, SetAside, BundleSetAside, Full };
    eStorageTrouble m_storage_trouble = eStorageTrouble::None;
    bool m_is_storage_notice_open = false;
    int m_device_screen_width = 0;
    int m_device_screen_height = 0;
    Event<void(bool)> m_on_application_paused;
    Event<void(bool)> m_on_application_paused_no_delay;
};
