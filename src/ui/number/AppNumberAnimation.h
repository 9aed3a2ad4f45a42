#pragma once

#include <string>
#include <vector>

#include "framework/object/vqScriptBase.h"

class AppNumberSpriteComponent;
class Image;
class Slider;
class Sprite;
class Text;

/// Counts a number from one value to another, and shows it on whichever of a text, a gauge and digit sprites it has.
class AppNumberAnimation : public vqScriptBase {
public:
    enum class eDispPattern {
        Numeric,    ///< "1,234"
        Fraction,   ///< "3 / 10"
        Percentage, ///< "30 %"
        FileSizeKB, ///< "1.50 KB / 4.00 KB"
        FileSizeMB,
        Numeric2, ///< "+1,234"
    };

    static void Describe(Fields<AppNumberAnimation>& fields);

    void SetDispPattern(eDispPattern pattern) { DispPattern = pattern; }
    void SetSliderInteractable(bool interactable);
    /// The gauge, for a screen that sets its range and value itself.
    Ref<Slider> GetSlider() const { return Gauge; }

    /// The thresholds ascend, and the gauge fills once between each two.
    void SetMaxNumberTable(std::vector<int> table) { m_max_table = std::move(table); }
    void SetMaxNumber(int max) { m_max_table = {max}; }

    /// The threshold that the gauge is filling towards; 0 without any.
    int GetMaxNumber() const;
    int GetNowNumber() const { return NowNumber; }

    /// Counts evenly over `time` seconds. Without time it shows the number at once, and does not call back.
    void SetNumber(int number, float time);
    void SetNumber(int from, int to, float time, Delegate<void()> callback = {}, bool is_callback_once = true);

    /// Counts up towards a target that may go on rising meanwhile.
    void SetToNumber(int number, float time);

    void Skip();
    bool IsPlaying() const { return m_animation_playing; }

    /// Shows or hides the number's text, which goes on counting meanwhile.
    void SetTextVisible(bool visible);

protected:
    virtual void ApplyNumber(int number);

    /// The form used while counting, which may hold the count up.
    virtual Routine ApplyNumber_cr(int number);

    void ShowText() const;
    void FindSegment();
    void ShowGauge() const;
    void ShowDigits() const;

    Ref<Text> NumberText;
    Ref<Slider> Gauge;
    Ref<AppNumberSpriteComponent> NumberSprite;
    int NowNumber = 0;
    eDispPattern DispPattern = eDispPattern::Numeric;
    /// What a plain number reads at 0, for one that 0 means none of, such as a place not yet taken; empty for "0".
    std::string ZeroText;

    std::vector<int> m_max_table;
    int m_table_index = 0; ///< Of the first threshold above the number.
    int m_from_number = 0;

private:
    Routine Count(int number, float time);
    Routine Chase(float time);
    void EndAnimation();
    std::string FormatText() const;

    int m_to_number = 0;
    bool m_animation_playing = false;
    Delegate<void()> m_call_back;
    bool m_is_callback_once = true;
};

/// Counts experience, and shows the level that it reaches with a mark and a sound at every level gained.
class AppLevelNumberAnimation : public AppNumberAnimation {
public:
    static void Describe(Fields<AppLevelNumberAnimation>& fields);

    /// From the rows of the players' ranks, in their order.
    template <class Rows>
    void SetMaxLevelTable(const Rows& rows) {
        std::vector<int> table;
        int level_start = 0;
        for (const auto& row : rows) table.push_back(std::exchange(level_start, row->total_exp));
        SetMaxNumberTable(std::move(table));
    }

protected:
    void OnCreate() override { vqSceneObject::SetActive(LevelUp, false); }
    void ApplyNumber(int number) override;
    Routine ApplyNumber_cr(int number) override;

private:
    void PlayExpSound(int number) const;
    bool AnnounceLevel();
    void ShowExperience() const;

    Ref<Text> NowText;
    Ref<Text> NextText;
    Ref<Text> LevelText;
    Ref<SceneObject> LevelUp;

    int m_prev_level = -1;
};

class AppPlayerLevelNumberAnimation : public AppLevelNumberAnimation {
public:
    static void Describe(Fields<AppPlayerLevelNumberAnimation>& fields);

    void SetPlayerSprite(Ref<Sprite> sprite);
    void SetPlayerName(std::string name);

private:
    Ref<Image> PlayerImage;
    Ref<Text> PlayerName;
};
