/*
 * Fixes, as compile-time constants, the numeric ids of common effects that game code starts by
 * name, and turns them into the plain integers that effect creation takes. The numbers are lookup
 * keys into the controller's id table, which is filled at run time from loaded id data. An id
 * therefore finds a blueprint only once a row with the same number has been registered, and the
 * compiler can't notice when the two disagree.
 */
#pragma once

#include <cstdint>

/// The effect ids that the code names itself. Each is the id that the effect has in its resource id's id data; the
/// common set's id data is "EFF_00_CMN00".
class AppEffectFileData {
public:
    // The values are spread over the signed 32-bit range and follow no order, so negative ones are
    // as valid as positive ones. Don't test an id by its sign, use it as an array index or derive
    // one from its neighbour. The numbering in the names has gaps too: Hit01 is followed by Hit03.
    enum class eFileList : int32_t {
        EFF_00_CMN00_AirJump00 = -1469925407,
        EFF_00_CMN00_Armor00 = 1432439718,
        EFF_00_CMN00_Blow00 = 2017098682,
        EFF_00_CMN00_Blow01 = 1341290633,
        EFF_00_CMN00_Change00 = -216243644,
        EFF_00_CMN00_Change01 = 282381929,
        EFF_00_CMN00_Change02 = -1347483012,
        EFF_00_CMN00_Change03 = 430175398,
        EFF_00_CMN00_Charge00 = -1305143532,
        EFF_00_CMN00_Charge01 = 1774089514,
        EFF_00_CMN00_Charge02 = -1415728466,
        EFF_00_CMN00_Charge03 = -1698312449,
        EFF_00_CMN00_Death00 = -111747802,
        EFF_00_CMN00_Dush00 = 1575279615,
        EFF_00_CMN00_Explosion00 = -1600358038,
        EFF_00_CMN00_Explosion01 = -765149936,
        EFF_00_CMN00_Guard00 = 211583007,
        EFF_00_CMN00_Hit00 = -1857988766,
        EFF_00_CMN00_Hit01 = -436821371,
        EFF_00_CMN00_Hit03 = 1264915983,
        EFF_00_CMN00_HitHard00 = -1960852715,
        EFF_00_CMN00_Invincible00 = -25296836,
        EFF_00_CMN00_Invincible01 = 1862573160,
        EFF_00_CMN00_Invincible02 = 2139759372,
        EFF_00_CMN00_Itm00 = 1229583867,
        EFF_00_CMN00_Itm01 = 20508387,
        EFF_00_CMN00_Itm02 = -1987999868,
        EFF_00_CMN00_Itm03 = -2015644696,
        EFF_00_CMN00_Itm04 = -1786897983,
        EFF_00_CMN00_Itm05 = 1514036318,
        EFF_00_CMN00_Jump00 = 1469418938,
        EFF_00_CMN00_Landing00 = 3147040,
        EFF_00_CMN00_LocusSlash00 = 1070689582,
        EFF_00_CMN00_LocusSlash01 = 535993984,
        EFF_00_CMN00_LocusSlash02 = 2063994578,
        EFF_00_CMN00_LocusStraight00 = 1985340628,
        EFF_00_CMN00_LocusStraight01 = -1625474194,
        EFF_00_CMN00_LocusStraight02 = 1188529920,
        EFF_00_CMN00_LocusStraight03 = -1240992104,
        EFF_00_CMN00_LocusStraight04 = 756653661,
        EFF_00_CMN00_LocusSwing00 = -1060167415,
        EFF_00_CMN00_LocusSwing01 = -2121638548,
        EFF_00_CMN00_Move00 = -295667065,
        EFF_00_CMN00_MuzzleFlash00 = 1057443727,
        EFF_00_CMN00_Recovery00 = 2140354037,
        EFF_00_CMN00_Recovery01 = -1091864244,
        EFF_00_CMN00_Recovery02 = 784747568,
        EFF_00_CMN00_Recovery03 = 797955971,
        EFF_00_CMN00_Shock00 = 1709430273,
        EFF_00_CMN00_Shock01 = -2037354524,
        EFF_00_CMN00_Special_test = -743019516,
        EFF_00_CMN00_Special00 = -690027694,
        EFF_00_CMN00_Special01 = 1943354216,
        EFF_00_CMN00_Special02 = -1316220969,
        EFF_00_CMN00_Spin00 = 1584576941,
        EFF_00_CMN00_Spin01 = 921377467,
    };
};

// The enum is scoped and doesn't convert by itself. The cast keeps the number unchanged, so
// EFF_00_CMN00_Landing00 becomes 3147040.
constexpr int ToEffectId(AppEffectFileData::eFileList id) {
    return static_cast<int>(id);
}
