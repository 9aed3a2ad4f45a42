#pragma once

#include <array>
#include <vector>

#include "framework/object/vqScriptBase.h"

/// The tunable values of a draw's production: how often each of its five judges raises the build-up, where the cards
/// of a draw of 1 to 11 stand, how deep the grid and the card in front are, how large the thumbnails are and how the
/// camera shakes. It sits on the setting blueprint, whose values override these defaults; each draw clones it.
class AppGachaProductionSettingComponent : public vqScriptBase {
public:
    static constexpr int MAX_CARDS = 11;

    /// Each judge's chance, in percent.
    struct stProbability {
        static void Describe(Fields<stProbability>& fields);

        float A = 0;
        float B = 0;
        float C = 0;
        float D = 0;
        float E = 0;
    };

    enum class eProbabilityType { A, B, C, D, E };

    static void Describe(Fields<AppGachaProductionSettingComponent>& fields);

    AppGachaProductionSettingComponent();

    /// A fresh draw from 0 to 100, both included, against the type's chance: at 0 % it takes an exact 0.
    bool Judge(bool is_single, eProbabilityType type) const;

    /// The places of `size` cards, 1 to 11, at the grid's depth on this screen, or in front for a single card. Any
    /// other size has no places and gets none.
    void GetObjectPositions(int size, std::vector<Vector3>& position) const;

    /// The thumbnails' plane, halfway between the card in front and the grid.
    float GetCanvasPositionZ() const;

    stProbability SingleProbability;
    stProbability MultiProbability;
    float ZPOSITION_BACK = 2.8f;
    float ZPOSITION_FORWARD = 1.4f;
    Vector2 ThumbnailScale{3.2f, 3.2f};
    float CAMERA_BLUR_SIZE = 0.125f;
    float CAMERA_BLUR_FREQUENCY = 50;
    /// The places of n cards; POSITIONS_n holds n of them.
    std::vector<Vector2> POSITIONS_1, POSITIONS_2, POSITIONS_3, POSITIONS_4, POSITIONS_5, POSITIONS_6, POSITIONS_7,
        POSITIONS_8, POSITIONS_9, POSITIONS_10, POSITIONS_11;

private:
    using PositionList = std::vector<Vector2> AppGachaProductionSettingComponent::*;
    static const std::array<PositionList, MAX_CARDS> POSITION_LISTS;
};
