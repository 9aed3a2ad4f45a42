#pragma once

#include "menus/training/AppMenuTrainingSearchRoomNumber.h"

/// The entry in which a player of a convention's final types the five digits of the room that its administrator
/// made, and joins it, on the training servers as a game of the convention, ready to fight once standby is said.
class AppMenuConventionSearchRoomNumber : public AppMenuTrainingSearchRoomNumber {
public:
    static constexpr char NAME[] = "AppMenuConventionSearchRoomNumber";
    static constexpr int BUTTON_GROUP = 320;

    static void Describe(Fields<AppMenuConventionSearchRoomNumber>& fields) {
        fields.Inherit<AppMenuTrainingSearchRoomNumber>();
    }

protected:
    int GetButtonGroup() const override { return BUTTON_GROUP; }
    std::string_view GetRoomEntryName() const override { return NAME; }
    bool IsOwnControl(const std::type_info& type) const override;
    void Connect() override;
    bool TakeJoinedRoom() override;
};
