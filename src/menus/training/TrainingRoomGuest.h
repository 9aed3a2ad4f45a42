#pragma once

/// What the two menus that join a multiplayer training room share.
namespace TrainingRoomGuest {

/// Clears the own member and asks for a connection as a client to the training servers.
void Connect();

/// After the room was entered: its rules into the hand-over state, and the own team to the other members. False, with
/// nothing sent, when the room's rules can't be read.
bool TakeJoinedRoom();

/// The waiting filter over the screen and the back key kept to the menu while a request is under way, or neither.
void SetNetRequestMode(bool on);

} // namespace TrainingRoomGuest
