#pragma once

/// The words that the team editor's screens share.
namespace TagEdit {

/// What the player tapped on a team page, which says where a choice made elsewhere goes.
enum class eSelectButtonStatusID {
    None,
    MainCharaChange,
    SubCharaChange,
    MainCard1Change,
    MainCard2Change,
    MainCard3Change,
    SubCard1Change,
    SubCard2Change,
    SubCard3Change,
};

/// The fighter's slot that a status names: 0 the main fighter, 1 the partner, -1 none.
constexpr int DeckSlotOf(eSelectButtonStatusID status) {
    switch (status) {
        case eSelectButtonStatusID::MainCharaChange:
        case eSelectButtonStatusID::MainCard1Change:
        case eSelectButtonStatusID::MainCard2Change:
        case eSelectButtonStatusID::MainCard3Change: return 0;
        case eSelectButtonStatusID::SubCharaChange:
        case eSelectButtonStatusID::SubCard1Change:
        case eSelectButtonStatusID::SubCard2Change:
        case eSelectButtonStatusID::SubCard3Change: return 1;
        case eSelectButtonStatusID::None: break;
    }
    return -1;
}

constexpr bool IsCardChange(eSelectButtonStatusID status) {
    return status >= eSelectButtonStatusID::MainCard1Change && status <= eSelectButtonStatusID::SubCard3Change;
}

} // namespace TagEdit
