#pragma once

namespace AppCpu {

/// What a computer opponent is thinking about doing: the states of its brain, which the rule tables name as their
/// actions. The brain knows them as `AppCPUController::eState`.
enum class eThinkState {
    None = 0,
    Idle = 1,
    Approach = 2,
    Away = 3,
    Combo = 4,
    Smash = 5,
    Special = 6,
    Appeal = 7,
    Change = 8,
    FrontStep = 9,
    BackStep = 10,
    ComboQuick = 11,
    SmashQuick = 12,
    OneJump = 13,
    ChargeApprach = 14,
    ChargeCombo = 15,
    Recovery = 16,
    Damage = 17,
    Escape = 18,
    EscapeInve = 19,
    CollectItem = 20,
    ReturnStage = 21,
    GameOver = 22,
    Debug = 23,
};

} // namespace AppCpu
