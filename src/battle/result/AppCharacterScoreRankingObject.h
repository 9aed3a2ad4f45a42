#pragma once

#include <string>

#include "framework/object/vqScriptBase.h"

class AppButton;
class AppImageStyleComponent;
class ClipPlayer;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
class vqTextComponent;
} // namespace vqGui

/// One team's plate in a ranking: its place, its two fighters, the player's name and level, and a follow button.
class AppCharacterScoreRankingObject : public vqScriptBase {
public:
    /// The rank sprites after the four places.
    static constexpr int RANK_NO_PLACE = 4;
    static constexpr int RANK_RETIRED = 5;

    static void Describe(Fields<AppCharacterScoreRankingObject>& fields);

    void SetBaseSprite(int index);
    void SetMainCharacterSprite(Ref<Sprite> sprite);
    void SetSubCharacterSprite(Ref<Sprite> sprite);

    /// A team without a partner shows no partner, also on a plate copied from another.
    void HideSubCharacter();
    /// The player's name; its object's own name is the engine's SetName.
    void SetNameText(const std::string& text);
    void SetIconsColor(float r, float g, float b, float a);
    void SetRank(int rank_num, bool is_own);
    void SetLevel(int level);

    Ref<vqGui::vqImageComponent> MainCharacterIcon;
    Ref<vqGui::vqImageComponent> SubCharacterIcon;
    Ref<vqGui::AppTextComponent> Name;
    Ref<AppImageStyleComponent> RankStyle;
    Ref<vqGui::AppTextComponent> RankNumText;
    Ref<AppImageStyleComponent> RankDecoration;
    Ref<AppButton> FollowButton;
    Ref<AppImageStyleComponent> NameBackGroundStyle;
    Ref<vqGui::vqTextComponent> Level;
    Ref<ClipPlayer> PlateAnimComp;
    Ref<ClipPlayer> FirstRankAnimComp;
    Ref<ClipPlayer> RankNumAnimComp;
};
