#pragma once

#include <cstdint>

#include "base/Files.h"

/// One fighter's state as a frame datagram carries it: 160 bytes, of which the first 16 are the header.
class AppNetFrameData {
public:
    static constexpr int LENGTH = 160;
    /// How far apart two honest games' battle clocks (`from_start_time`) may stand at one moment, in seconds: each
    /// runs on the server's time as its game presumes it, from its own fight's start, which every game holds to the
    /// agreed start time and its opening's steps. What sets them apart is the presumed time's error, and a game held
    /// up in its opening longer than it takes back.
    static constexpr float CLOCKS_APART_SECONDS = 2;

    struct stFrame {
        int64_t local_time = 0;
        int32_t client_id = 0;
        float from_start_time = 0;
        int64_t server_tv_sec = 0;
        int32_t server_tv_nsec = 0;
        int32_t valid_echo_tv_sec = 0;
        int64_t echo_tv_sec = 0;
        int32_t echo_tv_nsec = 0;
        float transform_pos_x = 0;
        float transform_pos_y = 0;
        float transform_pos_z = 0;
        int32_t player_state = 0;
        int32_t pl_net_flag = 0;
        int32_t frame_count = 0;
        float player_rot_y = 0;
        int32_t grapple_id = 0;
        int64_t lose_time = 0;
        int32_t player_hp = 0;
        int32_t player_sp = 0;
        int32_t team_score = 0;
        int32_t player_state_chg_id = 0;
        float no_seq_move_x = 0;
        float no_seq_move_y = 0;
        float partner_pos_x = 0;
        float partner_pos_y = 0;
        int32_t filler = 0;

        bool operator==(const stFrame&) const = default;
    };

    // Where the fields lie in the datagram.
    static constexpr int SERVER_TV_SEC_OFFSET = 32;
    static constexpr int SERVER_TV_NSEC_OFFSET = 40;
    static constexpr int FILLER_OFFSET = 156;

    /// From the first 160 bytes; a shorter array leaves the rest zero.
    void CopyDataFrom(ByteView bytes);
    void Clear() { data = {}; }

    /// The 160 bytes, with zeros where the header goes.
    Bytes ToBytes() const;

    stFrame data;
};
