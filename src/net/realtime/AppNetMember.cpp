/*
 * Turns a member's state into the bytes and JSON that are sent to the room, and reads them back.
 * Reading and writing share one field visitor per format, so the two directions cannot drift
 * apart. An own frame is stamped, given its integrity value, encrypted, given a header, kept in
 * the ring and handed to the connection; StoreFrame fills the same kind of ring under the lock.
 * The member record and the decks go out through the TCP processor instead. All three sends first
 * compare client ids, so only the own member can send.
 */
#include "net/realtime/AppNetMember.h"

#include "engine/Clock.h"
#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/JsonFields.h"
#include "schema/realtime/LittleEndian.h"

namespace {

// The offsets are the wire layout, so both ends must agree on them. Each field has four bytes to
// itself, the bool is_standby included. The last one starts at 28, and whatever follows it in the
// record stays zero in ToBytes.
template <class Visit>
void VisitMemberFields(AppNetMemberData::stData& d, Visit&& visit) {
    visit(0, d.check_data);
    visit(4, d.is_standby);
    visit(8, d.first_tag_char_id_0);
    visit(12, d.first_tag_char_id_1);
    visit(16, d.now_tag_char_id_0);
    visit(20, d.now_tag_char_id_1);
    visit(24, d.now_tag_char_level_0);
    visit(28, d.now_tag_char_level_1);
}

/// The deck's keys on the wire, each the field's name without its "m_".
template <class Visit>
void VisitDeckFields(AppBattleDeckSetData& d, Visit&& visit) {
    visit("user_chara_id", d.m_user_chara_id);
    visit("chara_id", d.m_chara_id);
    visit("user_support_card_id1", d.m_user_support_card_id1);
    visit("support_card_id1", d.m_support_card_id1);
    visit("user_support_card_id2", d.m_user_support_card_id2);
    visit("support_card_id2", d.m_support_card_id2);
    visit("user_support_card_id3", d.m_user_support_card_id3);
    visit("support_card_id3", d.m_support_card_id3);
    visit("btl_hp_max", d.m_btl_hp_max);
    visit("btl_attack", d.m_btl_attack);
    visit("btl_defence", d.m_btl_defence);
    visit("btl_atk_rate_ground", d.m_btl_atk_rate_ground);
    visit("btl_atk_rate_air", d.m_btl_atk_rate_air);
    visit("btl_atkh_rate_ground", d.m_btl_atkh_rate_ground);
    visit("btl_atkh_rate_air", d.m_btl_atkh_rate_air);
    visit("btl_atksp_rate_ground", d.m_btl_atksp_rate_ground);
    visit("btl_atksp_rate_air", d.m_btl_atksp_rate_air);
    visit("btl_init_abl_flg", d.m_btl_init_abl_flg);
    visit("btl_atk_num", d.m_btl_atk_num);
    visit("btl_init_atk_num", d.m_btl_init_atk_num);
    visit("btl_weight", d.m_btl_weight);
    visit("btl_cool_down_time_sp", d.m_btl_cool_down_time_sp);
    visit("btl_move_speed", d.m_btl_move_speed);
    visit("btl_init_move_speed", d.m_btl_init_move_speed);
    visit("btl_air_jump_max", d.m_btl_air_jump_max);
    visit("btl_init_air_jump_num", d.m_btl_init_air_jump_num);
    visit("btl_init_charge_sec", d.m_btl_init_charge_sec);
    visit("btl_jump_init_ground", d.m_btl_jump_init_ground);
    visit("btl_jump_init_air", d.m_btl_jump_init_air);
    visit("btl_gravity_acc", d.m_btl_gravity_acc);
    visit("btl_gravity_max", d.m_btl_gravity_max);
    visit("btl_drop_speed", d.m_btl_drop_speed);
    visit("btl_brake_speed", d.m_btl_brake_speed);
    visit("btl_move_dec_rate", d.m_btl_move_dec_rate);
    visit("btl_ground_move_check", d.m_btl_ground_move_check);
    visit("btl_ground_cliff_check_dist", d.m_btl_ground_cliff_check_dist);
    visit("btl_ground_cliff_check_up", d.m_btl_ground_cliff_check_up);
    visit("btl_ground_cliff_check_push", d.m_btl_ground_cliff_check_push);
}

int64_t UtcTicks() {
    return Clock::GetUtcNow().Ticks();
}

} // namespace

void AppNetMemberData::CopyDataFrom(ByteView bytes) {
    const Bytes record = LittleEndian::Fit(bytes, AppNetConst::NET_MEMBER_DATA_LEN);
    VisitMemberFields(data, [&](int offset, auto& field) { LittleEndian::ReadField(record, offset, field); });
}

Bytes AppNetMemberData::ToBytes() const {
    Bytes bytes(AppNetConst::NET_MEMBER_DATA_LEN, '\0');
    // The visitor takes its fields by mutable reference for the reading side, so this const method
    // hands it a copy.
    stData copy = data;
    VisitMemberFields(copy, [&](int offset, auto& field) { LittleEndian::WriteField(bytes, offset, field); });
    return bytes;
}

void AppNetMemberObjData::Clear(bool all_elem) {
    if (all_elem) {
        m_antenna = 0;
        m_srv_ignore_timeout = 0;
    }
    for (AppBattleDeckSetData& deck : m_user_deck_set_data_list) deck.Clear();
}

Json AppNetMemberObjData::SerializeToJson() const {
    Json json = Json::MakeObject();
    AppDataUtil::SetFloatValue(json, "antenna", m_antenna);
    AppDataUtil::SetIntValue(json, "srv_ignore_timeout", m_srv_ignore_timeout);
    Json decks = Json::MakeArray();
    for (AppBattleDeckSetData deck : m_user_deck_set_data_list) {
        Json item = Json::MakeObject();
        VisitDeckFields(deck, [&](std::string_view key, auto& field) { JsonFields::Write(item, key, field); });
        decks.Append(std::move(item));
    }
    json.Set("user_deck_set_data_list", std::move(decks));
    return json;
}

void AppNetMemberObjData::DeserializeFrom(const Json& source, AppDataConst::eMustExists must_exists, bool all_elem) {
    // Cleared first, so a message without usable decks leaves both blank instead of holding those
    // of an earlier one.
    Clear(all_elem);
    if (all_elem) {
        m_antenna = AppDataUtil::GetFloatValue(source, "antenna", must_exists);
        m_srv_ignore_timeout = AppDataUtil::GetIntValue(source, "srv_ignore_timeout", must_exists);
    }
    const Json& decks = AppDataUtil::GetJsonValue(source, "user_deck_set_data_list", AppDataConst::eMustExists::False);
    // With fewer than DECK_NUM items none is read: one item leaves both decks blank, while three
    // use the first two. SerializeToJson writes exactly two, which meets this.
    if (!decks.IsArray() || std::ssize(decks.Items()) < DECK_NUM) return;
    for (int i = 0; i < DECK_NUM; ++i) {
        const Json& item = decks.Items()[i];
        VisitDeckFields(m_user_deck_set_data_list[i],
                        [&](std::string_view key, auto& field) { JsonFields::Read(item, key, field, must_exists); });
    }
}

AppNetMember::AppNetMember() {
    Clear();
}

// Resets identity, seat and frames but leaves the summary, the member record and the decks to
// Release. It takes the frame lock through ForgetFrames, so the caller must not already hold it.
void AppNetMember::Clear() {
    m_client_id = 0;
    m_connection_enabled = 0;
    m_slot_in_room = -1;
    m_role_in_room = AppNetConst::eRoleInRoom::Client;
    m_sync_state = 0;
    m_heartbeat_frame.Clear();
    ForgetFrames();
    // This stands for the time of the last frame, so a frame offered within the minimum interval
    // after a Clear is refused.
    m_prev_regist_local_time = UtcTicks();
}

void AppNetMember::Release() {
    // The count starts at 1. After one Grab, the first Release goes from 2 to 1 and returns, and
    // the second reaches 0 and clears. The memory itself is not freed here.
    if (--m_ref_count > 0) return;
    Clear();
    m_user_summary_data.Dispose();
    m_member_data.Clear();
    m_member_obj_data.Release();
}

void AppNetMember::StoreFrame(const AppNetFrameData& frame) {
    const std::scoped_lock lock(m_frame_data_lock);
    m_frame_data_buf[m_cur_frame_data_idx] = frame;
    // The index names the next slot to write, so the newest record is the one before it, and in a
    // full ring it points at the oldest. The modulo brings the last index back to 0.
    m_cur_frame_data_idx = (m_cur_frame_data_idx + 1) % AppNetConst::FRAME_DATA_BUFSIZE;
}

void AppNetMember::ForgetFrames() {
    const std::scoped_lock lock(m_frame_data_lock);
    for (AppNetFrameData& frame : m_frame_data_buf) frame.Clear();
    m_cur_frame_data_idx = 0;
}

bool AppNetMember::RegistSelfFrameData(const AppNetFrameData* frame) {
    AppNetContainer& container = AppNetContainer::GetInstance();
    AppClientConnection& connection = container.GetClientConnection();
    if (GetClientId() != connection.GetClientId()) return false;

    const int64_t now = UtcTicks();
    // Taken as a copy, so the stamps below alter neither the caller's frame nor the heartbeat
    // template.
    AppNetFrameData record = frame ? *frame : m_heartbeat_frame;
    if (frame) {
        const double since = static_cast<double>(now - m_prev_regist_local_time) / TimeSpan::TICKS_PER_SECOND;
        // Returns before the stored time moves, so the interval runs from the last accepted frame.
        // If the minimum were 0.02 s and a frame went out at 0, one at 0.015 s would be refused
        // and one at 0.025 s accepted. Heartbeats skip this limit and leave the time alone.
        if (since < AppNetConst::FRAME_DATA_INTERVAL_SEC_MIN) return false;
        m_prev_regist_local_time = now;
    }

    record.data.local_time = now;
    const AppTimespec server_time = connection.GetServerTimespec();
    record.data.valid_echo_tv_sec = connection.GetValidServerTimespec() ? 1 : 0;
    record.data.echo_tv_sec = server_time.tv_sec;
    record.data.echo_tv_nsec = server_time.tv_nsec;

    Bytes bytes = record.ToBytes();
    // Has to follow the stamps and precede the encryption, as it is computed over the plain bytes.
    // The result goes into the record for the ring and also straight into the bytes already built.
    record.data.filler = AppNetUtil::GetFrameDataIntegrity(bytes);
    LittleEndian::Write(bytes, AppNetFrameData::FILLER_OFFSET, record.data.filler);
    // The first FRAME_DATA_MINLEN bytes stay unencrypted. The ciphertext is copied over the rest
    // in place, so it must not be longer than what it replaces.
    const Bytes state =
        AppNetUtil::Encrypt(ByteView(bytes).substr(AppNetConst::FRAME_DATA_MINLEN), connection.GetCipher());
    std::ranges::copy(state, bytes.begin() + AppNetConst::FRAME_DATA_MINLEN);
    const auto type = frame ? AppNetConst::eFrameDataType::Default : AppNetConst::eFrameDataType::HeartBeat;
    AppNetUtil::SetFrameDataHeader(bytes, connection.GetClientId(), static_cast<int>(type));

    // The own ring is the main thread's alone.
    m_frame_data_buf[m_cur_frame_data_idx] = record;
    // Heartbeats take up a ring slot too, and the record kept there is the unencrypted one.
    m_cur_frame_data_idx = (m_cur_frame_data_idx + 1) % AppNetConst::FRAME_DATA_BUFSIZE;

    // A frame on a P2P link with a wait time above 0 is left out of the sent count; a heartbeat is
    // counted on every link.
    const bool direct_only =
        frame && connection.GetConnectAnalogyType() == AppNetConst::eConnectAnalogyType::ConnectAnalogyP2P &&
        container.GetP2PFramedataWaitsec() > 0;
    if (!direct_only) container.GetFrameCntInfo().CountSent();
    connection.SendFrameData(bytes, frame == nullptr);
    return true;
}

void AppNetMember::SendSelfMemberData(AppNetContainerTypes::MemberDataResult result) {
    AppNetContainer& container = AppNetContainer::GetInstance();
    AppClientConnection& connection = container.GetClientConnection();
    if (GetClientId() != connection.GetClientId()) return;
    // Stamped just before ToBytes, so the record carries the current client id. The OR keeps the
    // id's set bits: id 5 leaves bits 0 and 2 set whatever the constant is.
    m_member_data.data.check_data = GetClientId() | AppNetConst::REALTIME_CHECK_CONSTANT;
    if (result.IsSet()) container.AddHandleMemberDataResult(result);
    if (AppClientInteractionProcessor* tcp = connection.GetInteractionProcessorTcp())
        tcp->Send_MEMBERDATA(GetClientId(), m_member_data.ToBytes());
}

// The delegate is registered before the send, as for the member record, so that a quick reply
// finds it in place. The data travels as JSON text, not in a fixed layout.
void AppNetMember::SendSelfMemberObjData(AppNetContainerTypes::MemberObjDataResult result) {
    AppNetContainer& container = AppNetContainer::GetInstance();
    AppClientConnection& connection = container.GetClientConnection();
    if (GetClientId() != connection.GetClientId()) return;
    if (result.IsSet()) container.AddHandleMemberObjDataResult(result);
    if (AppClientInteractionProcessor* tcp = connection.GetInteractionProcessorTcp())
        tcp->Send_MEMBEROBJDATA(GetClientId(), m_member_obj_data.SerializeToJson().Dump());
}
