/*
 * Fills one plate of a score ranking with its icons, name, rank and level. The setters are
 * independent of each other and can come in any order, and each skips a part that the plate does
 * not have. Rank and ownership choose among styles set up on the plate's components, while the
 * level label is resized to its text.
 */
#include "battle/result/AppCharacterScoreRankingObject.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppCharacterScoreRankingObject);

namespace {

// Indices into the styles of the plate, used for the sprite of RankDecoration and the colour of
// RankStyle. Both components need their styles in this order.
constexpr int OWN = 0;
constexpr int OTHER = 1;

} // namespace

void AppCharacterScoreRankingObject::Describe(Fields<AppCharacterScoreRankingObject>& fields) {
    using P = AppCharacterScoreRankingObject;
    fields.Add("MainCharacterIcon", &P::MainCharacterIcon);
    fields.Add("SubCharacterIcon", &P::SubCharacterIcon);
    fields.Add("Name", &P::Name);
    fields.Add("RankStyle", &P::RankStyle);
    fields.Add("RankNumText", &P::RankNumText);
    fields.Add("RankDecoration", &P::RankDecoration);
    fields.Add("FollowButton", &P::FollowButton);
    fields.Add("NameBackGroundStyle", &P::NameBackGroundStyle);
    fields.Add("Level", &P::Level);
    fields.Add("PlateAnimComp", &P::PlateAnimComp);
    fields.Add("FirstRankAnimComp", &P::FirstRankAnimComp);
    fields.Add("RankNumAnimComp", &P::RankNumAnimComp);
}

void AppCharacterScoreRankingObject::SetBaseSprite(int index) {
    if (NameBackGroundStyle) NameBackGroundStyle->SetSpriteStyle(index);
}

void AppCharacterScoreRankingObject::SetMainCharacterSprite(Ref<Sprite> sprite) {
    if (MainCharacterIcon) MainCharacterIcon->SetSprite(std::move(sprite));
}

void AppCharacterScoreRankingObject::SetSubCharacterSprite(Ref<Sprite> sprite) {
    if (!SubCharacterIcon) return;
    // HideSubCharacter may have switched the icon off earlier, so it is switched on again here.
    SubCharacterIcon->GetSceneObject()->SetActive(true);
    SubCharacterIcon->SetSprite(std::move(sprite));
}

void AppCharacterScoreRankingObject::HideSubCharacter() {
    if (SubCharacterIcon) SubCharacterIcon->GetSceneObject()->SetActive(false);
}

void AppCharacterScoreRankingObject::SetNameText(const std::string& text) {
    // The label's own settings fit a long name to its width, so that it keeps to one line above the level.
    if (Name) Name->SetText(text, true);
}

void AppCharacterScoreRankingObject::SetIconsColor(float, float, float, float) {
    // The plate keeps its own colours.
}

// The rank counts from zero and is itself the index of the number's sprite. Rank 2 for the own
// plate hides the decoration and sets sprite style 2 with colour style 0; rank 0 also shows the
// decoration.
void AppCharacterScoreRankingObject::SetRank(int rank_num, bool is_own) {
    if (RankDecoration) {
        RankDecoration->GetSceneObject()->SetActive(rank_num == 0);
        if (rank_num == 0) RankDecoration->SetSpriteStyle(is_own ? OWN : OTHER);
    }
    if (!RankStyle) return;
    RankStyle->SetSpriteStyle(rank_num);
    RankStyle->SetColorStyle(is_own ? OWN : OTHER);
    // Comes after the sprite style, since the native size is that of the sprite now set.
    if (const auto image = RankStyle->GetSceneObject()->GetComponent<Image>()) image->SetNativeSize();
}

void AppCharacterScoreRankingObject::SetLevel(int level) {
    if (!Level) return;
    const std::string text = std::to_string(level);
    Level->SetText(text);
    const auto rect = Level->GetRectTransform();
    // Allows half the font size plus 2 for each character. At font size 20, level 45 gets 12 times
    // 2, or 24, and level 100 gets 36. The cast comes before halving, so an odd size such as 21
    // keeps its 10.5.
    const float width = (static_cast<float>(Level->GetFontSize()) * 0.5f + 2) * static_cast<float>(text.size());
    // Only the width follows the text; the height stays as laid out.
    rect->SetSizeDelta({width, rect->GetSizeDelta().y});
}
