/*
 * Gives general tables, such as constants, stages and news, a row class each with nothing added.
 * Being classes and not aliases, they are distinct types and can be forward declared.
 */
#pragma once

#include "schema/records/GeneralRecords.h"
#include "storage/rows/Row.h"

namespace AppDbTable {

class AppMasterConstantData : public Row<ConstantRecord> {};
class AppMasterLocalizeData : public Row<LocalizeRecord> {};
class AppMasterSchemeData : public Row<SchemeRecord> {};
class AppMasterStageData : public Row<StageRecord> {};
class AppMasterPlayerParamData : public Row<PlayerParamRecord> {};
class AppMasterNewsData : public Row<NewsRecord> {};
class AppMasterTipsData : public Row<TipsRecord> {};
class AppMasterRoomCommentData : public Row<RoomCommentRecord> {};

} // namespace AppDbTable
