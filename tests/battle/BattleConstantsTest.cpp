/*
 * Checks the battle constants as a plain record with defaults of its own and as a component whose
 * values copyparam writes over such a record. The first case builds both without loading anything,
 * the second loads clones and copies one into the record.
 */
#include <gtest/gtest.h>

#include "battle/core/AppBattleConstantParamComponent.h"

namespace {

TEST(AppBattleConstantParam, WithoutTheAssetTheShieldIsWideAndTheTopBlowBandAddsNothing) {
    const AppBattleConstantParam param;
    EXPECT_EQ(param.ItemMuteki_Range, 10);
    EXPECT_EQ(param.dmg_blow_rate1, 0);
    EXPECT_EQ(param.dmg_mulc_under, -57);
    EXPECT_EQ(param.sudden_lookat_pos, Vector3());

    const AppBattleConstantParamComponent component;
    EXPECT_EQ(component.ItemMuteki_Range, 1.7f);
    EXPECT_EQ(component.dmg_add, param.dmg_add);
}

TEST(AppBattleConstantParam, TakesTheAssetsValuesIntoTheRecordThatTheBattleHolds) {
    AppBattleConstantParam param;
    const AppBattleConstantParam* const held = &param;
    const Ref<AppBattleConstantParamComponent> component = AppBattleConstantParamComponent::LoadClone();
    ASSERT_TRUE(component);

    // The record starts with a shield range of 10 and a zero look-at position, so the 1.7 and the
    // (0, 1.5, 0) below can only have come through this call.
    component->copyparam(param);
    EXPECT_EQ(&param, held);
    EXPECT_EQ(param.ItemMuteki_Range, 1.7f);
    EXPECT_EQ(param.sudden_lookat_pos, Vector3(0, 1.5f, 0));
    EXPECT_EQ(param.sudden_lookfrom_pos, Vector3(0, 3, -24));
    EXPECT_EQ(param.blow_high_dmgrate, 0.66f);

    // A copy of its own: changing it leaves the asset as it was.
    component->ItemMuteki_Range = 3;
    const Ref<AppBattleConstantParamComponent> again = AppBattleConstantParamComponent::LoadClone();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ItemMuteki_Range, 1.7f);
    Destroy(component->GetSceneObject());
    Destroy(again->GetSceneObject());
}

} // namespace
