/*
 * Holds a main model and its partner in two slots, links them and turns one placement into
 * transforms for both. CreateCharacter fills the slots and takes the partner's row from the cache.
 * The Initialize forms then register or parent the models where asked and end in Place, which
 * positions and shows them. The partner's type, read from its row, decides whether it is offset,
 * sent off the screen or left to the main model. Empty slots are skipped, so a fighter without a
 * partner takes the same path. Release gives the row back, while DeleteAllMember destroys the
 * models alone.
 */
#include "menus/character/model/AppMenuPairCharacterInfo.h"

#include "app/AppMenuConst.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/model/AppMenuCharacterBehaviour.h"
#include "storage/master/AppMasterCharaDataHelper.h"

using ePartnerType = AppMenuPairCharacterInfo::ePartnerType;

namespace {

// A null row counts as having no partner, and so does a partner id of 0 or less.
bool HasPartner(const AppMenuPairCharacterInfo::Master& main) {
    return main && main->partner_chara_id > 0;
}

} // namespace

// Visits the main model first, then the partner. Before the list is set, or after it is reset, the
// call does nothing.
template <class Call>
void AppMenuPairCharacterInfo::ForEachMember(const Call& call) const {
    if (!m_member_list) return;
    for (const Model& member : *m_member_list) {
        if (member) call(*member);
    }
}

bool AppMenuPairCharacterInfo::CreateCharacter(const AppCharacterCreater::Models& list, const Master& main_master) {
    if (list.empty() || !main_master) return false;

    // The order matters: the second call loads the partner's row, and GetPartnerType below reads
    // the type from it. Without that row the partner would be marked None.
    SetMemberList(list);
    SetMainCharacterMasterData(main_master);
    const Model main = GetMain();
    const Model partner = GetPartner();
    if (main) main->SetPartnerType(ePartnerType::None);
    // A second model is linked only if the main row names a partner; otherwise it stays in its
    // slot without type or leader.
    if (partner && HasPartner(main_master)) {
        partner->SetPartnerType(GetPartnerType());
        if (main) {
            main->SetPartner(partner);
            partner->SetLeader(main);
        }
    }
    return true;
}

void AppMenuPairCharacterInfo::SetMemberList(const AppCharacterCreater::Models& list) {
    // Models already held are destroyed, not just dropped, before the new ones come in. An empty
    // list therefore leaves no members at all.
    if (m_member_list) DeleteAllMember();
    if (list.empty()) return;

    MemberList members;
    // The shorter of the two lengths ends the loop: with one model the partner slot stays null,
    // and a third model is ignored.
    for (size_t slot = 0; slot < members.size() && slot < list.size(); ++slot) {
        members[slot] = std::dynamic_pointer_cast<AppMenuCharacterBase>(list[slot]);
    }
    m_member_list = members;
}

void AppMenuPairCharacterInfo::SetMainCharacterMasterData(const Master& data) {
    if (!data) return;
    m_main_master_data = data;
    if (!HasPartner(data)) return;
    // A row taken for an earlier main character goes back, so the cache counts one reference.
    if (const Master held = std::exchange(m_partner_master_data, nullptr)) AppMasterCharaDataHelper::Delete(held->id);
    m_partner_master_data = AppMasterCharaDataHelper::Get(data->partner_chara_id);
}

void AppMenuPairCharacterInfo::Release(bool is_delete) {
    // The models must go while the list still holds them, for the reset below only drops the
    // pointers. With `is_delete` false they live on for whoever else holds them.
    if (is_delete) DeleteAllMember();
    m_member_list.reset();
    m_main_master_data = nullptr;
    // The exchange empties the field first, so a second Release cannot give the same reference
    // back twice.
    if (const Master partner = std::exchange(m_partner_master_data, nullptr)) {
        AppMasterCharaDataHelper::Delete(partner->id);
    }
}

void AppMenuPairCharacterInfo::DeleteAllMember() {
    if (!m_member_list) return;
    // Goes backwards, so the partner is destroyed before the main model it is linked to. Each slot
    // is emptied before its model is handed to the factory.
    for (auto slot = m_member_list->rbegin(); slot != m_member_list->rend(); ++slot) {
        if (const Model model = std::exchange(*slot, nullptr)) {
            AppCharacterCreater::DeleteCharacterInstance(model, AppCharacterCreater::eUseType::OutGame);
        }
    }
    m_member_list.reset();
}

AppMenuPairCharacterInfo::Model AppMenuPairCharacterInfo::GetMember(eMemberType type) const {
    const int slot = ToInt(type);
    // The enum is checked as a number, so a value cast from outside 0 and 1 gives null instead of
    // reading past the array.
    if (!m_member_list || slot < 0 || slot >= TAG_MEMBER_MAX) return nullptr;
    return (*m_member_list)[size_t(slot)];
}

bool AppMenuPairCharacterInfo::IsExistPartner() const {
    return HasPartner(m_main_master_data);
}

ePartnerType AppMenuPairCharacterInfo::GetPartnerType() const {
    return m_partner_master_data ? static_cast<ePartnerType>(m_partner_master_data->partner_type) : ePartnerType::None;
}

bool AppMenuPairCharacterInfo::IsNormallyNextToPartner() const {
    // These two types are the ones that GetPartnerPosition sets beside the main model, so both
    // places must change together.
    if (!HasPartner(m_main_master_data) || !m_partner_master_data) return false;
    const ePartnerType type = GetPartnerType();
    return type == ePartnerType::Self || type == ePartnerType::InstantAct;
}

bool AppMenuPairCharacterInfo::IsAttachPartner() const {
    return m_partner_master_data && GetPartnerType() == ePartnerType::Attach;
}

void AppMenuPairCharacterInfo::RegistToCanvas(AppHierarchy::eCanvasType canvas_type) {
    if (const Model main = GetMain()) AppHierarchy::RegistStretch3DObject(main->GetSceneObject(), canvas_type);
    // An attached partner is left out here, in ParentTo and in Place, because the main model
    // carries it.
    if (const Model partner = GetPartner(); partner && !IsAttachPartner()) {
        AppHierarchy::RegistStretch3DObject(partner->GetSceneObject(), canvas_type);
    }
}

void AppMenuPairCharacterInfo::ParentTo(Ref<Transform> main_parent, Ref<Transform> partner_parent) {
    if (const Model main = GetMain(); main && main->GetTransform()) main->GetTransform()->SetParent(main_parent, false);
    if (const Model partner = GetPartner(); partner && partner->GetTransform() && !IsAttachPartner()) {
        partner->GetTransform()->SetParent(partner_parent, false);
    }
}

void AppMenuPairCharacterInfo::Initialize(const stPlacement& placement) {
    Place(placement, AppMenuConst::MODEL_PARTNER_POS);
}

void AppMenuPairCharacterInfo::Initialize(AppHierarchy::eCanvasType canvas_type, const stPlacement& placement) {
    RegistToCanvas(canvas_type);
    Place(placement, AppMenuConst::MODEL_PARTNER_POS);
}

void AppMenuPairCharacterInfo::Initialize(AppHierarchy::eCanvasType canvas_type, Ref<Transform> trans,
                                          const stPlacement& placement) {
    RegistToCanvas(canvas_type);
    // The transform lends its position alone and does not become a parent. Without it the standard
    // offset applies.
    Place(placement, trans ? trans->GetLocalPosition() : AppMenuConst::MODEL_PARTNER_POS);
}

void AppMenuPairCharacterInfo::Initialize(const stPlacement& placement, Vector3 partner_pos) {
    Place(placement, partner_pos);
}

void AppMenuPairCharacterInfo::Initialize(const std::vector<Ref<Transform>>& parent_trans,
                                          const stPlacement& placement) {
    // With fewer than two parents neither model is moved under one, yet both are still placed and
    // shown.
    if (parent_trans.size() >= TAG_MEMBER_MAX) ParentTo(parent_trans[0], parent_trans[1]);
    Place(placement, AppMenuConst::MODEL_PARTNER_POS);
}

void AppMenuPairCharacterInfo::Initialize(Ref<Transform> parent_trans, const stPlacement& placement) {
    ParentTo(parent_trans, parent_trans);
    Place(placement, AppMenuConst::MODEL_PARTNER_POS);
}

void AppMenuPairCharacterInfo::Place(const stPlacement& placement, Vector3 partner_offset) {
    if (const Model main = GetMain()) {
        SetTransformParam(main, placement.local_pos, placement.local_rotation, placement.local_scale);
    }
    if (const Model partner = GetPartner(); partner && !IsAttachPartner()) {
        // Without the offset the partner takes the main model's exact position, whatever its type.
        const Vector3 position =
            placement.use_partner_offset
                ? GetPartnerPosition(GetPartnerType(), placement.local_pos, placement.local_scale, partner_offset)
                : placement.local_pos;
        SetTransformParam(partner, position, placement.local_rotation, placement.local_scale);
    }
    // This also reaches an attached partner: it gets no transform of its own, but its effects must
    // be set up and it must be shown too.
    ForEachMember([&](AppMenuCharacterBase& member) {
        if (const auto& behaviour = member.GetMenuCharacterBehaviour()) {
            behaviour->SetLookAtCamera(placement.look_at_camera);
        }
        member.InitializeEffectObject();
        member.SetActiveCharacter(true);
    });
}

Vector3 AppMenuPairCharacterInfo::GetPartnerPosition(ePartnerType type, Vector3 pos, Vector3 scale) {
    return GetPartnerPosition(type, pos, scale, AppMenuConst::MODEL_PARTNER_POS);
}

Vector3 AppMenuPairCharacterInfo::GetPartnerPosition(ePartnerType type, Vector3 pos, Vector3 scale,
                                                     Vector3 model_partner_pos) {
    switch (type) {
        case ePartnerType::Self:
        case ePartnerType::InstantAct:
            // The scale applies to the sideways offset alone. At x 100 with an offset of 30, scale
            // 2 gives 160, and a mirrored scale of -1 gives 70, on the other side.
            return {pos.x + scale.x * model_partner_pos.x, pos.y + model_partner_pos.y, pos.z + model_partner_pos.z};
        // This type is kept out of view, so the given position and offset play no part.
        case ePartnerType::InstantAct_Clone: return AppMenuConst::OUT_OF_SCREEN_POSITION;
        default: return pos;
    }
}

bool AppMenuPairCharacterInfo::SetTransformParam(const Model& com, Vector3 pos, Quaternion rot, Vector3 scale) {
    if (!com) return false;
    // With a stretch of 2, a depth of 300 becomes 150. The same divided value goes to both the
    // local and the overwrite position, or the two would disagree.
    const Vector3 position{pos.x, pos.y, pos.z / AppHierarchy::GetStrechObjectScale()};
    com->SetLocalPosition(position);
    com->SetLocalRotation(rot);
    com->SetLocalScale(scale);
    com->SetOverWriteLocalPosition(position);
    com->SetOverWriteLocalRotation(rot);
    com->SetOverWriteLocalScale(scale);
    return true;
}

bool AppMenuPairCharacterInfo::SetTransformMember(eMemberType type, Vector3 pos, Quaternion rot, Vector3 scale) {
    if (!m_member_list || ToInt(type) < 0 || ToInt(type) >= TAG_MEMBER_MAX) return false;
    const Model member = GetMember(type);
    // An empty slot gives false, so the caller can tell that nothing was moved.
    return member && SetTransformParam(member, pos, rot, scale);
}

bool AppMenuPairCharacterInfo::SetActiveAllMember(bool active) {
    // The result says whether a member list exists, not whether a model was in it.
    if (!m_member_list) return false;
    ForEachMember([active](AppMenuCharacterBase& member) { member.SetActiveCharacter(active); });
    return true;
}

void AppMenuPairCharacterInfo::RegistEndAnimationCallBack(
    const AppMenuCharacterBase::EndAnimationCallback& anim_callback) {
    ForEachMember([&](AppMenuCharacterBase& member) { member.RegistEndAnimationCallback(anim_callback); });
}

void AppMenuPairCharacterInfo::ExecutionMember() {
    ForEachMember([](AppMenuCharacterBase& member) { member.Execution(); });
}

void AppMenuPairCharacterInfo::ResetFaceAll() {
    ForEachMember([](AppMenuCharacterBase& member) { member.ResetFace(); });
}

void AppMenuPairCharacterInfo::ResetFace(eMemberType type) {
    if (const Model member = GetMember(type)) member->ResetFace();
}

void AppMenuPairCharacterInfo::SetColorMode(AppConst::eCharacterColorMode mode) {
    ForEachMember([mode](AppMenuCharacterBase& member) { member.SetColorMode(mode); });
}

void AppMenuPairCharacterInfo::SetAttachEffectLocalPosition(Vector3 pos) {
    ForEachMember([pos](AppMenuCharacterBase& member) { member.SetAttachEffectLocalPosition(pos); });
}
