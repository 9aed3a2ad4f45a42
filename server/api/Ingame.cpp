// The start and end of a battle, handed to the mode that its "ingame_type" names.

#include "base/Enum.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"

using AppDataConst::eIngameType;

namespace {

using Handler = void (*)(Call&);

Handler FindHandler(const Call& call, Handler championship, Handler rank_stadium, Handler convention) {
    // Compared whole: a number past an int's range names no kind, whatever its low bits are.
    switch (GetInteger(call.params, "ingame_type")) {
        case ToInt(eIngameType::ChampionShip): return championship;
        case ToInt(eIngameType::StaticRankStadium):
        case ToInt(eIngameType::LimitedRankStadium): return rank_stadium;
        case ToInt(eIngameType::Compe): return convention;
        default: throw Refusal{Api::UNKNOWN_CALL};
    }
}

} // namespace

void Api::IngameStart(Call& call) {
    FindHandler(call, ChampionshipStart, RankStadiumStart, CompeStart)(call);
}

void Api::IngameEnd(Call& call) {
    FindHandler(call, ChampionshipEnd, RankStadiumEnd, CompeEnd)(call);
}
