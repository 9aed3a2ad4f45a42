#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/production/AppProductionSectionMainBase.h"
#include "net/http/requests/RankingRequests.h"

class SpriteRenderer;

/// What the rank stadium's home plays first when a league has ended for the player: the league before and the league
/// now with their names and trophies, rising, falling or kept, until a tap.
class AppRankChangeProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public SimpleProductionDataBase {
    public:
        /// The sequence goes back to its cache, and the trophies' sprites with it.
        void Release() override;

        std::string SeqStr;
        AppHttpRequestRankstadiumList::AppLeagueResultData RankInfo;
        std::vector<std::string> TrophySprites; ///< One entry a sprite reference taken.
    };

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppRankChangeProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char SEQ_RANK_UP[] = "RankUp";
    static constexpr char SEQ_RANK_DOWN[] = "RankDown";
    static constexpr char SEQ_RANK_KEEP[] = "RankKeep";
    static constexpr char SEQ_PATH[] = "UI/{0}/{0}";
    static constexpr char TROPHY_OBJECT[] = "TrophyObject";

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

    /// The sequence that a league result plays: a smaller grade is a higher league.
    static const char* ChooseSequence(int pre_rank_grade, int now_rank_grade);
    /// The colour of a league's name: gold, silver or bronze.
    static int RankToStyleIndex(int rank_grade);
    /// The league's trophy, in the renderer's own drawing size; none for a grade without a league.
    void SetTrophySprite(int rank_grade, const Ref<SpriteRenderer>& renderer);

private:
    void FillSequence();
    /// The sequence will never come: the production ends, and the home goes on.
    void GiveUp();

    std::shared_ptr<AppRankChangeProductionController::ProductionData> m_data;
    bool m_gave_up = false;
};

class AppRankChangeProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppRankChangeProductionController::ProductionData> {
public:
    static constexpr char TAP_TEXT[] = "TapText";

    AppRankChangeProductionSectionMain() { SetTapTextName(TAP_TEXT); }
};
