#pragma once

#include <any>
#include <string>
#include <string_view>

#include "app/AppMenuConst.h"
#include "framework/object/vqScriptBase.h"
#include "ui/screen/AppFilterControl.h"

class ClipPlayer;
class vqRoutine;

/// The base of every popup window. It opens and closes by clips, between the screen filter's layers and over a dimming
/// that all open popups share. No button reacts while it moves.
class AppPopupBase : public vqScriptBaseExtend {
public:
    using Callback = Delegate<void()>;
    using eFilterType = AppFilterControl::eFilterType;
    using eRectTransformType = AppUIHelper::eRectTransformType;

    static void Describe(Fields<AppPopupBase>& fields);

    /// Without dimming and, if `needless_attach`, where the popup already is.
    virtual void Show(bool needless_attach);
    virtual void Show(eFilterType filter_type = eFilterType::Alpha,
                      eRectTransformType trans_type = eRectTransformType::Center);
    virtual void Show(std::any data, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
                      eRectTransformType trans_type = eRectTransformType::Center);

    /// The popup appears in the next frame.
    virtual void Show(std::any data, Callback on_open, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
                      eRectTransformType trans_type = eRectTransformType::Center);

    /// Nothing happens, not even the callback, if the popup's object is inactive.
    virtual void Hide(Callback callback = {});

    /// Closes at once, also in the middle of a clip.
    virtual void HideForce(Callback callback = {});

    /// Gives up its share of the dimming.
    virtual void Release() { HideFilter(); }

    bool IsShow() const;

    static void ResetPopupFilter();

    // For the screen filter, when it puts its layers away and brings them back.
    static void ResetPopupFilterCounter() { m_filter_counter = 0; }
    static void BackupPopupFilterCounter() { m_backup_filter_counter = m_filter_counter; }
    static void RestorePopupFilterCounter() { m_filter_counter = m_backup_filter_counter; }

protected:
    /// At the end of every close, after `on_close`.
    virtual void HideEndCallback() {}

    virtual std::string GetOpenAnimationFileName() const { return "OpenWindow"; }
    virtual std::string GetCloseAnimationFileName() const { return "CloseWindow"; }

    // Found once, and kept.
    Ref<ClipPlayer> GetOpenAnimation();
    Ref<ClipPlayer> GetCloseAnimation();

    /// The first clip player among its active objects that has the clip, or null.
    Ref<ClipPlayer> GetAnimation(std::string_view file_name) const;

    void ShowFilter(eFilterType filter_type);
    void HideFilter();

    AppMenuConst::eSEID OPEN_END_SE = AppMenuConst::eSEID::Non;

    std::any m_data;
    bool m_needless_attach = false;
    Callback m_on_open;
    Callback m_on_close;

private:
    Routine ShowRoutine();
    Routine HideRoutine(Callback callback);
    void ShowProcess();
    void HideProcess(const Callback& callback);

    static inline int m_filter_counter = 0;
    static inline int m_backup_filter_counter = 0;

    Ref<ClipPlayer> m_open_animation;
    Ref<ClipPlayer> m_close_animation;
    bool m_is_show_filter = false;
    eFilterType m_filter_type = eFilterType::None;
    Ref<vqRoutine> m_anim_routine;
};
