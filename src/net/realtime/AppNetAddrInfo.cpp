/*
 * Reads a server record from JSON and writes it back under the same keys, so a key added or
 * renamed in one method has to change in the other too, or a written record no longer reads back.
 */
#include "net/realtime/AppNetAddrInfo.h"

#include "schema/AppDataUtil.h"

void AppNetAddrInfo::DeserializeFrom(const Json& dictionary, AppDataConst::eMustExists must_exists) {
    m_srv_id = AppDataUtil::GetIntValue(dictionary, "srv_id", must_exists);
    m_addr = AppDataUtil::GetStringValue(dictionary, "addr", must_exists);
    m_port = AppDataUtil::GetIntValue(dictionary, "port", must_exists);
    m_con_cnt = AppDataUtil::GetIntValue(dictionary, "con_cnt", must_exists);
}

Json AppNetAddrInfo::SerializeToJson() const {
    Json json = Json::MakeObject();
    AppDataUtil::SetIntValue(json, "srv_id", m_srv_id);
    AppDataUtil::SetStringValue(json, "addr", m_addr);
    AppDataUtil::SetIntValue(json, "port", m_port);
    AppDataUtil::SetIntValue(json, "con_cnt", m_con_cnt);
    return json;
}
