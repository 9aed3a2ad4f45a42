#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "menus/character/model/AppMenuCharacterBase.h"
#include "storage/rows/CharacterRows.h"

/// A fighter as the menus show it: its model and its partner's, placed by one rule, shown, stepped and destroyed
/// together. The creation queue builds one and hands it to the screen that asked, which then owns it.
class AppMenuPairCharacterInfo : public Shared {
public:
    static constexpr int TAG_MEMBER_MAX = 2;

    enum class eMemberType { Main, Partner };

    using ePartnerType = AppMenuCharacterBase::ePartnerType;
    using Model = std::shared_ptr<AppMenuCharacterBase>;
    using MemberList = std::array<Model, TAG_MEMBER_MAX>;
    using Master = std::shared_ptr<AppDbTable::AppMasterCharaData>;

    /// How a placement puts the two models on the screen.
    struct stPlacement {
        bool look_at_camera = false;
        Vector3 local_pos;
        Vector3 local_scale{1, 1, 1};
        Quaternion local_rotation = Quaternion::IDENTITY;
        bool use_partner_offset = true;
    };

    // Building and release

    /// Links main and partner. False without models or without the main row.
    bool CreateCharacter(const AppCharacterCreater::Models& list, const Master& main_master);
    /// The first two models of the list; anything but a menu model leaves its slot empty.
    void SetMemberList(const AppCharacterCreater::Models& list);
    void SetMainCharacterMasterData(const Master& data);
    /// Gives the partner's row back; with `is_delete` the models are destroyed too.
    void Release(bool is_delete);
    void DeleteAllMember();

    // Queries

    Model GetMain() const { return GetMember(eMemberType::Main); }
    Model GetPartner() const { return GetMember(eMemberType::Partner); }
    Model GetMember(eMemberType type) const;
    const std::optional<MemberList>& GetMemberList() const { return m_member_list; }
    const Master& GetMainMasterData() const { return m_main_master_data; }
    const Master& GetPartnerMasterData() const { return m_partner_master_data; }
    bool IsExistPartner() const;
    ePartnerType GetPartnerType() const;
    /// Whether the partner stands beside the main model as a rule.
    bool IsNormallyNextToPartner() const;

    // Placement: each form does its first step, then places both models and shows them.

    void Initialize(const stPlacement& placement);
    /// Under that canvas, as stretched 3D objects.
    void Initialize(AppHierarchy::eCanvasType canvas_type, const stPlacement& placement);
    /// The partner's offset is the local position of `trans`.
    void Initialize(AppHierarchy::eCanvasType canvas_type, Ref<Transform> trans, const stPlacement& placement);
    void Initialize(const stPlacement& placement, Vector3 partner_pos);
    /// The main model under the first, the partner under the second.
    void Initialize(const std::vector<Ref<Transform>>& parent_trans, const stPlacement& placement);
    void Initialize(Ref<Transform> parent_trans, const stPlacement& placement);

    static Vector3 GetPartnerPosition(ePartnerType type, Vector3 pos, Vector3 scale);
    static Vector3 GetPartnerPosition(ePartnerType type, Vector3 pos, Vector3 scale, Vector3 model_partner_pos);
    /// The depth is divided by the screen's stretch, and the model's task keeps it there.
    static bool SetTransformParam(const Model& com, Vector3 pos, Quaternion rot, Vector3 scale);
    bool SetTransformMember(eMemberType type, Vector3 pos, Quaternion rot, Vector3 scale);

    // Each present member

    bool SetActiveAllMember(bool active);
    void RegistEndAnimationCallBack(const AppMenuCharacterBase::EndAnimationCallback& anim_callback);
    /// The animation's step; the owning screen calls it once a frame.
    void ExecutionMember();
    void ResetFaceAll();
    void ResetFace(eMemberType type);
    void SetColorMode(AppConst::eCharacterColorMode mode);
    void SetAttachEffectLocalPosition(Vector3 pos);

private:
    /// Whether the partner is carried on the main model's head, which nobody else places.
    bool IsAttachPartner() const;
    void RegistToCanvas(AppHierarchy::eCanvasType canvas_type);
    void ParentTo(Ref<Transform> main_parent, Ref<Transform> partner_parent);
    void Place(const stPlacement& placement, Vector3 partner_offset);
    template <class Call>
    void ForEachMember(const Call& call) const;

    std::optional<MemberList> m_member_list;
    Master m_main_master_data;
    /// Holds one reference of the row cache.
    Master m_partner_master_data;
};
