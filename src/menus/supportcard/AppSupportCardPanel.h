#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "framework/object/vqScriptBase.h"
#include "menus/supportcard/AppMenuSupportCardDetailAnimation.h"

class AppButton;
class Texture;

/// A support card's picture in its frame, as the support-card menus and the gacha show it large.
class AppSupportCardPanel : public vqScriptBase {
public:
    static void Describe(Fields<AppSupportCardPanel>& fields);

    /// Puts the picture where the frame is.
    void Initialize();

    /// Moves frame and picture together.
    void SetAncoredPosition(Vector3 position);

    /// Shows the whole texture as the picture. The panel owns the sprite it made.
    void CreateSprite(Ref<Texture> texture);

    /// The screens listen to it for taps on the picture.
    Ref<AppButton> GetButton() const { return BUTTON; }

    Ref<Image> KomaImage;                             ///< The picture.
    Ref<Image> FlameImage;                            ///< The frame.
    Ref<AppMenuSupportCardDetailAnimation> Animation; ///< Zooms the picture; only the detail's panel has it.
    Ref<AppButton> BUTTON;

protected:
    void OnDeleted() override;

private:
    void DestroyCreatedSprite();

    Ref<Sprite> m_created_sprite;
};

class AppGrowLineComponent;

/// The light that runs round a card's outline: the grow lines below it, which it hands the outline that the card's
/// effect worked out.
class AppSupportCardEdgeEffectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppSupportCardEdgeEffectComponent>& fields);

    /// Builds every grow line on its object and below it around `Edge`.
    void Setup();

    std::vector<Vector3> Edge;
    std::vector<Ref<AppGrowLineComponent>> Lines;
};
