/*
 * Offers many named calls that all reduce to a few private helpers. Each call packs its priorities
 * into an Address, and the `Most` forms or `isMost` pick which priority list is searched. Colour
 * calls pass a member function of the style component, while style calls fill a StyleChange for
 * Restyle. The class holds no data of its own, so a queued change doesn't depend on the instance
 * that asked for it.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Enum.h"
#include "ui/button/AppButtonStyleComponent.h"

/// Changes the look and the enabled state of registered buttons, by group and button priority. From a button's callback
/// a change waits in the hub's queue and reports true; otherwise it is false when the button is not there.
class AppButtonStyleEvent {
public:
    using eButtonMode = AppButtonStyleComponent::eButtonMode;

    // Reaches the labels only, as the component's SetButtonMode does; SetButtonModeColor covers
    // the images too.
    bool SetButtonMode(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({false, gpPri, pri}, &AppButtonStyleComponent::SetButtonMode, mode, isAlpha);
    }
    bool SetMostButtonMode(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({true, gpPri, pri}, &AppButtonStyleComponent::SetButtonMode, mode, isAlpha);
    }
    bool SetButtonModeColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({false, gpPri, pri}, &AppButtonStyleComponent::SetButtonModeColor, mode, isAlpha);
    }
    bool SetMostButtonModeColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({true, gpPri, pri}, &AppButtonStyleComponent::SetButtonModeColor, mode, isAlpha);
    }
    // Images only. Negative paints them at half rate, while Positive and Normal both give the full
    // stored colour.
    bool SetButtonSpriteColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({false, gpPri, pri}, &AppButtonStyleComponent::SetSpriteColor, mode, isAlpha);
    }
    bool SetMostButtonSpriteColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({true, gpPri, pri}, &AppButtonStyleComponent::SetSpriteColor, mode, isAlpha);
    }
    bool SetButtonLabelColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({false, gpPri, pri}, &AppButtonStyleComponent::SetLabelColor, mode, isAlpha);
    }
    bool SetMostButtonLabelColor(int gpPri, int pri, eButtonMode mode, bool isAlpha) {
        return SetColor({true, gpPri, pri}, &AppButtonStyleComponent::SetLabelColor, mode, isAlpha);
    }

    // `listIndex` is tried in the component's plain labels first, then in its label styles.
    bool SetButtonLabelText(int gpPri, int pri, int listIndex, const std::string& text) {
        return SetText({false, gpPri, pri}, listIndex, text);
    }
    bool SetMostButtonLabelText(int gpPri, int pri, int listIndex, const std::string& text) {
        return SetText({true, gpPri, pri}, listIndex, text);
    }

    /// The colours stay as they are.
    bool SetEnableButton(int gpPri, int pri, bool state) { return SetEnable({false, gpPri, pri}, state); }
    // Same as SetEnableButton, but for the list of `Most` buttons.
    bool SetEnableMostButton(int gpPri, int pri, bool state) { return SetEnable({true, gpPri, pri}, state); }

    // Makes two separate requests, colour first. If the colour request reports false, the enabled
    // state is not touched; a queued one reports true, so the second follows it into the queue.
    // The colour depends on `mode` alone, so a button can be enabled and still look Negative.
    bool SetButtonModeColorEnable(int gpPri, int pri, bool enable, eButtonMode mode, bool isAlpha) {
        return SetButtonModeColor(gpPri, pri, mode, isAlpha) && SetEnableButton(gpPri, pri, enable);
    }
    bool SetMostButtonModeColorEnable(int gpPri, int pri, bool enable, eButtonMode mode, bool isAlpha) {
        return SetMostButtonModeColor(gpPri, pri, mode, isAlpha) && SetEnableMostButton(gpPri, pri, enable);
    }

    // Styles, by their index or by a mode. A disabled button is dimmed, unless `disableRate` is set. The forms that
    // take neither index nor mode choose Positive or Negative by `enable`.

    bool SetStyle(bool isMost, int gpPri, int pri, int style_index, bool is_set_sp, bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {style_index, {}, true, is_set_sp, is_set_label});
    }
    // Sets the state and lets it decide the rate: with `enable` false the chosen style appears at
    // 0.5, with true at 1.0.
    bool SetStyleEnable(bool isMost, int gpPri, int pri, int style_index, bool enable, bool is_set_sp,
                        bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {style_index, enable, false, is_set_sp, is_set_label});
    }
    bool SetStyleEnableRate(bool isMost, int gpPri, int pri, int style_index, bool enable, bool disableRate,
                            bool is_set_sp, bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {style_index, enable, disableRate, is_set_sp, is_set_label});
    }
    // Unlike SetStyle, this lets the button's present state dim the style, without changing that
    // state.
    bool SetStyleButtonMode(bool isMost, int gpPri, int pri, eButtonMode mode, bool is_set_sp, bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {ToInt(mode), {}, false, is_set_sp, is_set_label});
    }
    bool SetStyleButtonModeRate(bool isMost, int gpPri, int pri, eButtonMode mode, bool disableRate, bool is_set_sp,
                                bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {ToInt(mode), {}, disableRate, is_set_sp, is_set_label});
    }
    // Mode and state are independent here: Normal with `enable` false gives the Normal style at
    // half rate.
    bool SetStyleButtonModeEnable(bool isMost, int gpPri, int pri, eButtonMode mode, bool enable, bool is_set_sp,
                                  bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {ToInt(mode), enable, false, is_set_sp, is_set_label});
    }
    // One flag decides both style and state. With `enable` false the button takes the Negative
    // style and is dimmed to 0.5 as well.
    bool SetStyleButtonModeEnable(bool isMost, int gpPri, int pri, bool enable, bool is_set_sp, bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {StyleFor(enable), enable, false, is_set_sp, is_set_label});
    }
    bool SetStyleButtonModeEnableRate(bool isMost, int gpPri, int pri, eButtonMode mode, bool enable, bool disableRate,
                                      bool is_set_sp, bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {ToInt(mode), enable, disableRate, is_set_sp, is_set_label});
    }
    // With `enable` false and `disableRate` true, the Negative style is shown at full rate, so the
    // style alone marks the button as disabled.
    bool SetStyleButtonModeEnableRate(bool isMost, int gpPri, int pri, bool enable, bool disableRate, bool is_set_sp,
                                      bool is_set_label) {
        return Restyle({isMost, gpPri, pri}, {StyleFor(enable), enable, disableRate, is_set_sp, is_set_label});
    }

    // These also find a button whose group is still waiting to be created.
    Ref<AppButtonStyleComponent> GetButtonStyleComponent(int gpPri, int pri) const {
        return FindStyle({false, gpPri, pri});
    }
    Ref<AppButtonStyleComponent> GetMostButtonStyleComponent(int gpPri, int pri) const {
        return FindStyle({true, gpPri, pri});
    }

    // Does nothing for a null button. It acts at once on the given button, without the queue, and
    // Restyle and SetEnable use it inside their requests.
    static void SetButtonComponentEnable(Ref<AppButton> button, bool enable);

private:
    // Holds priorities and not pointers, so it can be kept in a queued request and resolved when
    // that runs.
    struct Address {
        bool is_most;
        int gpPriority;
        int btnPriority;
    };

    // The calls above fill this by position. Several neighbouring fields are bools, so a changed
    // order would still compile while swapping their meanings.
    struct StyleChange {
        int index;
        // Empty means that the state is left alone, which differs from false, which disables the
        // button.
        std::optional<bool> enable;
        bool disableRate;
        bool isSetSprite;
        bool isSetLabel;
    };

    using ColorSetter = bool (AppButtonStyleComponent::*)(eButtonMode, bool);
    using Change = std::function<bool(Ref<AppButton>, Ref<AppButtonStyleComponent>)>;

    // Modes double as style indexes, so a button's style lists need their entries in the order of
    // eButtonMode.
    static int StyleFor(bool enable) { return ToInt(enable ? eButtonMode::Positive : eButtonMode::Negative); }

    // Returns what `change` returns if it runs at once; `change` is not called when the group or
    // button isn't found.
    static bool Request(Address address, Change change);
    static bool SetColor(Address address, ColorSetter setter, eButtonMode mode, bool isAlpha);
    static bool SetText(Address address, int index, const std::string& text);
    static bool SetEnable(Address address, bool enable);
    // Needs both the button and its style component; if either is missing, nothing is changed and
    // the result is false.
    static bool Restyle(Address address, StyleChange change);
    static Ref<AppButtonStyleComponent> FindStyle(Address address);
};
