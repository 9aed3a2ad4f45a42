/*
 * Holds the reply of the course call as nested records and offers lookups over it. Each level
 * names its own id through `GetMasterId`, which serves the search by id, and owns the rows of the
 * level below. The request keeps the tree in a shared pointer, and the flow's lookups read from
 * there, so they find nothing until a reply has been read.
 */
#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/MasterRecord.h"
#include "storage/rows/ChampionshipRows.h"

/// Which parts of the single-player course are open: types, their chapters, and the chapters' championships.
class AppHttpRequestChampionshipList : public AppHttpApi<"ChampionshipList"> {
public:
    // The lowest level, which the flow calls a section.
    struct AppChampionshipData : MasterRecord<AppChampionshipData, AppDbTable::AppMasterChampionshipData> {
        void DeserializeFrom(const Json& dict);
        int GetMasterId() const { return m_championship_id; }

        int m_championship_id = 0;
        int m_user_clear_times = 0;
    };

    // The middle level. Its `DeserializeFrom` reads the championships too but joins nothing, so a
    // chapter read on its own has no master data.
    struct AppChampionshipChData : MasterRecord<AppChampionshipChData, AppDbTable::AppMasterChampionshipChData> {
        void DeserializeFrom(const Json& dict);
        int GetMasterId() const { return m_championship_ch_id; }

        int m_championship_ch_id = 0;
        Rows<AppChampionshipData> m_championship_list;
    };

    // The top level. Reading a type reads its chapters, and through them their championships.
    struct AppChampionshipTypeData : MasterRecord<AppChampionshipTypeData, AppDbTable::AppMasterChampionshipTypeData> {
        void DeserializeFrom(const Json& dict);
        int GetMasterId() const { return m_championship_type_id; }

        int m_championship_type_id = 0;
        Rows<AppChampionshipChData> m_championship_ch_list;
    };

    // The root of the tree, and the place where the joins for the lower two levels are made, after
    // all the parents have been read.
    struct AppResultData {
        /// Also joins the master rows, with one query for each level.
        void DeserializeFrom(const Json& dict);

        Rows<AppChampionshipTypeData> m_championship_type_list;
    };

    const std::shared_ptr<AppResultData>& GetResultData() const { return m_result_data; }

private:
    // Builds a new tree and swaps it in, so records that a caller still holds from an earlier
    // reply stay valid but are no longer updated.
    void ReadResult(const Json& result) override { m_result_data = ReadRecord<AppResultData>(result); }

    std::shared_ptr<AppResultData> m_result_data;
};

/// Every lookup answers null when nothing matches.
class AppMenuHttpReqChampionshipListFlow : public AppMenuReqHttpFlow<AppHttpRequestChampionshipList> {
public:
    using TypeData = AppHttpRequestChampionshipList::AppChampionshipTypeData;
    using ChapterData = AppHttpRequestChampionshipList::AppChampionshipChData;
    using SectionData = AppHttpRequestChampionshipList::AppChampionshipData;

    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }

    // The whole result, despite sharing its name with the overload that takes ids and returns one
    // chapter's championships. The reference is to the request's own pointer, so copy it to keep
    // this result beyond the next reply.
    const std::shared_ptr<AppHttpRequestChampionshipList::AppResultData>& GetChampionshipDataList() const {
        return m_request->GetResultData();
    }

    Rows<TypeData> GetChampionshipTypeDataList() const;
    std::shared_ptr<TypeData> GetChampionshipTypeData(int type_id) const;
    Rows<ChapterData> GetChampionshipChDataList(int type_id) const;
    std::shared_ptr<ChapterData> GetChampionshipChData(int type_id, int chapter_id) const;
    Rows<SectionData> GetChampionshipDataList(int type_id, int chapter_id) const;
    std::shared_ptr<SectionData> GetChampionshipData(int type_id, int chapter_id, int section_id) const;

private:
    bool CheckApplicationError() override;
};
