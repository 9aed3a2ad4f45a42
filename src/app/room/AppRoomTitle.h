#pragma once

#include "app/room/AppMenuRoom.h"

/// The title screen. Every way back from a fatal error leads here, so entering it resets the client to a fresh start.
class AppRoomTitle : public AppMenuRoom {
public:
    AppRoomTitle();

    /// The reset waits until the old music has faded out.
    void FadeInStart() override {}
    void FadeInExecution() override;

protected:
    void InitFirst() override;
    void OnStandby() override;

private:
    static void DeleteResource();
    static void ClearScreen();
    static void ResetButtonEvent();
};
