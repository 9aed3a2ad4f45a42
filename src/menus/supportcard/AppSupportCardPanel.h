#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "framework/object/vqScriptBase.h"

/// A support card's picture in its frame, as the support-card menus and the gacha show it large.
class AppSupportCardPanel : public vqScriptBase {
public:
    static void Describe(Fields<AppSupportCardPanel>& fields);

    /// Moves frame and picture together.
    void SetAncoredPosition(float x, float y, float z);

    Ref<Image> KomaImage;  ///< The picture.
    Ref<Image> FlameImage; ///< The frame.
};

/// The glow that runs along a card's corners: one glow line per corner, each to the next corner.
class AppSupportCardEdgeEffectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppSupportCardEdgeEffectComponent>& fields);

    /// Puts each glow line at its corner and turns it toward the next one.
    void Setup();

    std::vector<Vector3> Edge;
    std::vector<Ref<Transform>> GlowLines;
};

/// The support-card detail's animations of the picture.
class AppMenuSupportCardDetailAnimation {
public:
    enum class eAnimationType { None, Start, End };
};
