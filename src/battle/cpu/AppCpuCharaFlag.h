/*
 * Numbers the yes-or-no facts kept about a fighter, which stCharaParam packs into its 64-bit flag
 * word through Set and Check. The values are shift counts, not masks: Jump is 11, so its mask is 1
 * << 11, or 2048.
 */
#pragma once

namespace AppCpu {

/// Bit numbers of what the computer opponents see of one fighter in one frame.
enum class eCharaFlag {
    Active = 0,
    Live = 1,
    Damage = 2,
    Blow = 3,
    Attack = 4,
    Sumash = 5,
    Special = 6,
    HitDamage = 7,
    Landing = 8,
    DropMove = 9,
    Step = 10,
    Jump = 11,
    ChangeState = 12,
    ChangeAnim = 13,
    GetOffFloor = 14,
    DmgToRecvery = 15,
    ChangeMember = 16,
    OutGround = 17,
    ReqChgTarget = 18,
    NearTarget = 19,
    FarTarget = 20,
    FrontTarget = 21,
    ChangeUseAtHit = 22,
    NowWarnArea = 23,
    NowDangerArea = 24,
    FutureWarnArea = 25,
    FutureDangerArea = 26,
    Ringout = 27,
    ReqCheckCollectItem = 28,
    ReqItemSuperArmor = 29,
    NearItem_Damage = 30,
    NearItem_RecvHp = 31,
    NearItem_RecvSp = 32,
    NearInvi_Player = 33,
    ExtrusionChara = 34,
    // The number of flags, not a flag itself; it can't pass 64 without outgrowing the word.
    Max = 35,
};

} // namespace AppCpu
