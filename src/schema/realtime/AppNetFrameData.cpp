/*
 * Moves a frame's fields between the struct and its 160-byte little-endian record. CopyDataFrom
 * and ToBytes both walk VisitFields and differ only in the visitor they pass, so a field added to
 * the table is both read and written.
 */
#include "schema/realtime/AppNetFrameData.h"

#include "schema/realtime/LittleEndian.h"

namespace {

/// Each field once, with its offset: both directions read this one table.
template <class Visit>
void VisitFields(AppNetFrameData::stFrame& frame, Visit&& visit) {
    visit(16, frame.local_time);
    visit(24, frame.client_id);
    visit(28, frame.from_start_time);
    visit(AppNetFrameData::SERVER_TV_SEC_OFFSET, frame.server_tv_sec);
    visit(AppNetFrameData::SERVER_TV_NSEC_OFFSET, frame.server_tv_nsec);
    visit(44, frame.valid_echo_tv_sec);
    visit(48, frame.echo_tv_sec);
    visit(56, frame.echo_tv_nsec);
    // Bytes 60 to 63 belong to no field: reading ignores them and ToBytes leaves them zero.
    visit(64, frame.transform_pos_x);
    visit(68, frame.transform_pos_y);
    visit(72, frame.transform_pos_z);
    visit(76, frame.player_state);
    visit(80, frame.pl_net_flag);
    visit(84, frame.frame_count);
    visit(88, frame.player_rot_y);
    visit(92, frame.grapple_id);
    visit(96, frame.lose_time);
    visit(104, frame.player_hp);
    visit(108, frame.player_sp);
    visit(112, frame.team_score);
    visit(116, frame.player_state_chg_id);
    visit(120, frame.no_seq_move_x);
    visit(124, frame.no_seq_move_y);
    visit(128, frame.partner_pos_x);
    visit(132, frame.partner_pos_y);
    visit(AppNetFrameData::FILLER_OFFSET, frame.filler);
}

} // namespace

void AppNetFrameData::CopyDataFrom(ByteView bytes) {
    // Fitting to the full length first means every listed field is overwritten, so a short array
    // leaves nothing of an earlier frame behind.
    const Bytes record = LittleEndian::Fit(bytes, LENGTH);
    VisitFields(data, [&](int offset, auto& field) { LittleEndian::ReadField(record, offset, field); });
}

Bytes AppNetFrameData::ToBytes() const {
    Bytes bytes(LENGTH, '\0');
    // VisitFields needs a frame it may change, because reading assigns through it; this const
    // method therefore hands it a copy.
    stFrame copy = data;
    VisitFields(copy, [&](int offset, auto& field) { LittleEndian::WriteField(bytes, offset, field); });
    return bytes;
}
