#pragma once

#include <string>
#include <string_view>

#include "anim/production/AppProductionSectionBase.h"

/// What a strengthening's production shows: the level, attack and defence before and after, as texts.
class AppStrengthProductionData : public AppProductionSectionControllerBase::SimpleProductionDataBase {
public:
    /// Each value in the plain number format.
    void SetBefore(int level, int attack, int defence);
    void SetAfter(int level, int attack, int defence);

    /// From a player's row before the strengthening and the one it has become.
    template <class Row>
    void SetBeforeAndAfter(const Row& before, const Row& after) {
        SetBefore(before.level, before.m_btl_attack, before.m_btl_defence);
        SetAfter(after.level, after.m_btl_attack, after.m_btl_defence);
    }

    std::string BeforeLevel;
    std::string BeforeAttack;
    std::string BeforeDefence;
    std::string AfterLevel;
    std::string AfterAttack;
    std::string AfterDefence;
};

/// Loads a strengthening's sequence and writes the values into the texts of its effect object, then plays it.
class AppStrengthProductionSectionLoadingBase : public AppProductionSectionLoadingBase {
public:
    void InitializeExecution() override;
    void Execution() override;

protected:
    /// The sequence's path and the name of the object whose texts show the values.
    AppStrengthProductionSectionLoadingBase(CallBack on_loaded, std::string_view seq_path,
                                            std::string_view effect_object)
        : AppProductionSectionLoadingBase(std::move(on_loaded)), m_seq_path(seq_path), m_effect_object(effect_object) {}

private:
    std::string_view m_seq_path;
    std::string_view m_effect_object;
    std::shared_ptr<AppStrengthProductionData> m_data;
};
