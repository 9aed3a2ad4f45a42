/*
 * Plays the common effects from their bundles and checks which looks stay, which end and what a
 * swing draws. Each test asks for a load by id and runs frames until the bound callback sets a
 * flag; only then does it start effects, and later checks go by the handles it got back. Frames
 * advance through the driver, so what a check sees depends on how many were run before it.
 */
#include <gtest/gtest.h>

#include "effects/AppEffectManager.h"
#include "effects/trail/AppTrailRendererComponent.h"
#include "engine/render/Camera.h"
#include "framework/flow/vqApplicationManager.h"
#include "support/DrivenTest.h"

using eFileList = AppEffectFileData::eFileList;

namespace {

/// One of each look of the common set, in a row before a camera.
constexpr std::array SHOWN = {
    eFileList::EFF_00_CMN00_Hit00,       eFileList::EFF_00_CMN00_HitHard00,  eFileList::EFF_00_CMN00_Charge00,
    eFileList::EFF_00_CMN00_Jump00,      eFileList::EFF_00_CMN00_AirJump00,  eFileList::EFF_00_CMN00_Death00,
    eFileList::EFF_00_CMN00_Recovery00,  eFileList::EFF_00_CMN00_Change00,   eFileList::EFF_00_CMN00_Itm00,
    eFileList::EFF_00_CMN00_Explosion00, eFileList::EFF_00_CMN00_Recovery01, eFileList::EFF_00_CMN00_Armor00,
    eFileList::EFF_00_CMN00_Guard00,
};

class EffectContent : public DrivenTest {};

} // namespace

TEST_F(EffectContent, EveryCommonIdLoadsFromItsBundlesAndEachLookShows) {
    vqApplicationManager::Instance();
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    // Looking down a little, as the battle camera does, so that rings on the ground read.
    eye->GetTransform()->SetLocalPosition({0, 7, -13});
    eye->GetTransform()->SetLocalEulerAngles({22, 0, 0});
    eye->AddComponent<Camera>()->background = Color(0.08f, 0.09f, 0.14f, 1);

    // The load's callback writes to this local by reference, so the wait has to finish before the
    // test leaves the scope. Starting an effect before the flag is set would ask for an id whose
    // blueprint may not be there yet.
    bool loaded = false;
    std::vector<int> ids;
    for (const eFileList id : SHOWN) ids.push_back(ToEffectId(id));
    AppEffectManager::LoadMenuCharacterResource(vqList<int>(), ids, Bind(eye, [&loaded](int64_t) { loaded = true; }));
    driver.WaitUntil([&] { return loaded; }, "the common effects", 600);

    const auto& controller = AppEffectManager::GetController();
    // None of these three is in SHOWN, so none was asked for above. The check is that the
    // controller knows a row for each of them; they are not started here.
    for (const int id : {ToEffectId(eFileList::EFF_00_CMN00_LocusSwing00), ToEffectId(eFileList::EFF_00_CMN00_Blow00),
                         ToEffectId(eFileList::EFF_00_CMN00_Spin01)}) {
        EXPECT_TRUE(controller.HasRow(id)) << id;
    }

    std::vector<AppEffectHandle> handles;
    for (size_t n = 0; n < SHOWN.size(); ++n) {
        // Seven to a row, 2.6 apart and centred: n = 0 gives x = -7.8, n = 3 gives 0 and n = 6
        // gives 7.8. The remaining six begin again at x = -7.8 in the lower row.
        const float x = (float(n % 7) - 3) * 2.6f;
        const float y = n < 7 ? 3 : 0;
        handles.push_back(AppEffectManager::Regist_P_A_S(ToEffectId(SHOWN[n]), {x, y, 0}, {}, Vector3::ONE));
        EXPECT_FALSE(handles.back().IsNone()) << ToEffectId(SHOWN[n]);
    }
    // Enough frames for the looks to develop before the picture, yet few enough that even a short
    // hit must still be active in the loop that follows.
    driver.Frames(9);
    Screenshot("effects-common");
    for (const AppEffectHandle handle : handles) EXPECT_TRUE(AppEffectManager::IsActive(handle));
}

TEST_F(EffectContent, TheEffectsThatTheFightStartsOnceAndKeepsNoHoldOfEndByThemselves) {
    // Nobody deletes these: a look that loops would stay on its fighter, or where it was hit, for the rest of the
    // fight. The special's start, the moment the special is ready, a blow that armour takes, and the hits.
    constexpr std::array ONCE = {
        eFileList::EFF_00_CMN00_Special00, eFileList::EFF_00_CMN00_Charge03,  eFileList::EFF_00_CMN00_Armor00,
        eFileList::EFF_00_CMN00_Guard00,   eFileList::EFF_00_CMN00_Hit00,     eFileList::EFF_00_CMN00_HitHard00,
        eFileList::EFF_00_CMN00_Death00,   eFileList::EFF_00_CMN00_Landing00,
    };
    vqApplicationManager::Instance();
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    bool loaded = false;
    std::vector<int> ids;
    for (const eFileList id : ONCE) ids.push_back(ToEffectId(id));
    AppEffectManager::LoadMenuCharacterResource(vqList<int>(), ids, Bind(eye, [&loaded](int64_t) { loaded = true; }));
    driver.WaitUntil([&] { return loaded; }, "the common effects", 600);

    std::vector<AppEffectHandle> handles;
    // Handles are pushed in the order of ids, so the index in the last loop names the effect that
    // failed to end.
    for (const int id : ids) handles.push_back(AppEffectManager::Regist_P_A_S(id, {}, {}, Vector3::ONE));
    // 90 frames, three seconds at 30 frames a second. A look added to ONCE must have finished
    // within that time.
    driver.Frames(3 * 30);
    for (size_t n = 0; n < ids.size(); ++n) EXPECT_FALSE(AppEffectManager::IsActive(handles[n])) << ids[n];
}

TEST_F(EffectContent, ASwingDrawsARibbonBehindTheWeapon) {
    vqApplicationManager::Instance();
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    eye->GetTransform()->SetLocalPosition({0, 0, -4});
    eye->AddComponent<Camera>();

    const int swing = ToEffectId(eFileList::EFF_00_CMN00_LocusSwing00);
    bool loaded = false;
    AppEffectManager::LoadMenuCharacterResource(vqList<int>(), {swing},
                                                Bind(eye, [&loaded](int64_t) { loaded = true; }));
    driver.WaitUntil([&] { return loaded; }, "the swing");

    // A fighter's root bone, and an arm that turns about it with the weapon's tip at its end.
    const Ref<SceneObject> shoulder = SceneObject::Create("bn_null");
    const Ref<SceneObject> tip = shoulder->CreateChild("tip");
    tip->GetTransform()->SetLocalPosition({1.2f, 0, 0});
    stSeqParam_Effect option = AppEffect::AppEffectController::MakeDefaultOption(true);
    option.life = 2;
    const AppEffectHandle handle = AppEffectManager::Regist_R_O(swing, tip, option);
    ASSERT_FALSE(handle.IsNone());
    // The arm turns 25 degrees a frame, from 0 to -175, with one frame run after each turn. The
    // steps matter: the trail gathers its points frame by frame, so turning the arm all at once
    // would leave no arc to draw.
    for (int frame = 0; frame < 8; ++frame) {
        shoulder->GetTransform()->SetLocalEulerAngles({0, 0, -25.0f * float(frame)});
        driver.Frames(1);
    }
    // The component is reached through the handle, so the effect must still be alive after the
    // eight frames.
    const Ref<AppTrailRendererComponent> trail = AppEffectManager::GetComponent<AppTrailRendererComponent>(handle);
    ASSERT_TRUE(trail);
    const Ref<MeshRenderer> ribbon = trail->GetComponentObject<MeshRenderer>();
    ASSERT_TRUE(ribbon && ribbon->mesh);
    const Bounds& bounds = ribbon->mesh->GetBounds();
    EXPECT_GT(bounds.Size().x, 0.5f) << "the ribbon spans the arc";
    Screenshot("effects-swing");
}
