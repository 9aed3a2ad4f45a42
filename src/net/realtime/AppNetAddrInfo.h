#pragma once

#include <string>

#include "base/Json.h"
#include "schema/AppDataConst.h"

/// One realtime server: where it listens, and how many players it has.
class AppNetAddrInfo {
public:
    void DeserializeFrom(const Json& dictionary, AppDataConst::eMustExists must_exists);
    Json SerializeToJson() const;
    void Clear() { *this = {}; }
    void Release() { Clear(); }

    int m_srv_id = 0;
    std::string m_addr;
    int m_port = 0;
    int m_con_cnt = 0;
};
