/*
 * Declares the calls that report tutorial progress to the server, and the flows that menus use to
 * run some of them. Setters fill the request's fields before it is sent, and a flow adds the
 * callbacks and the error box. The retry gacha differs from the rest: it hides the ordinary start
 * behind its own RequestStart, because its reply must be imported before the end is reported.
 */
#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// Records which starter team the player chose.
class AppHttpRequestUserTutorialCharaEntryRoot : public AppHttpApi<"UserTutorialCharaEntryRoot"> {
public:
    void SetCharaEntryRootType(AppDataConst::eCharaEntryRootType type) { m_chara_entry_root_type = type; }

private:
    Field<AppDataConst::eCharaEntryRootType> m_chara_entry_root_type{this, "chara_entry_root_type",
                                                                     AppDataConst::eCharaEntryRootType::Type1};
};

// Reports a step within a tutorial as a plain number; AppHttpRequestUserTutorialDone sends an
// eTutorialDone state for the same kind of ident.
class AppHttpRequestUserTutorialProgress : public AppHttpApi<"UserTutorialProgress"> {
public:
    void SetTutorialIdent(const std::string& ident) { m_tutorial_ident = ident; }
    void SetTutorialProg(int progress) { m_tutorial_prog = progress; }

private:
    bool IsTutorialPost() const override { return true; }

    Field<std::string> m_tutorial_ident{this, "tutorial_ident"};
    Field<int> m_tutorial_prog{this, "tutorial_prog"};
};

class AppHttpRequestUserTutorialDone : public AppHttpApi<"UserTutorialDone"> {
public:
    void SetTutorialIdent(const std::string& ident) { m_tutorial_ident = ident; }
    void SetTutorialDone(AppDataConst::eTutorialDone done) { m_tutorial_done = done; }

private:
    bool IsTutorialPost() const override { return true; }

    Field<std::string> m_tutorial_ident{this, "tutorial_ident"};
    Field<AppDataConst::eTutorialDone> m_tutorial_done{this, "tutorial_done"};
};

/// Settles the tutorial's gacha on a card. The reply brings whole user tables, which are imported one per frame.
class AppHttpRequestUserTutorialRetryGachaExecute : public AppHttpApi<"UserTutorialRetryGachaExecute"> {
public:
    // One table of the reply, kept between reading it and importing it. The time stamp becomes the
    // table's stored date once the whole import has succeeded.
    struct TableData {
        std::string table_name;
        std::string time_stamp;
        Json records;
    };

    void SetRetryGachaCardIds(int card_id) { m_retry_gacha_card_id = card_id; }

    /// The callback runs after the import. False, without a callback, if the sequencer refuses.
    bool RequestStart(AppHttpCallback request_done_delegate);

private:
    void ReadResult(const Json& result) override;
    // An error code is passed straight on to the callback. A success without tables clears the
    // stored dates and ends at once, and one with tables starts the import.
    void OnRequestEnd(const std::string& code, const std::any& data);
    // Checks every table before replacing the first. A failed check or replacement ends the import
    // and reports STORAGE_FAILED in place of the server's success.
    Routine ImportUserData(std::vector<TableData> tables, std::any data, AppHttpCallback done);

    Field<int> m_retry_gacha_card_id{this, "retry_gacha_card_id"};
    // Held from an accepted start until the request ends, then moved out before use.
    AppHttpCallback m_request_done_delegate;
    std::vector<TableData> m_user_table_list;
};

class AppMenuHttpReqUserTutorialCharaEntryRootFlow
    : public AppMenuReqHttpFlow<AppHttpRequestUserTutorialCharaEntryRoot> {
public:
    bool Request(Callback on_success, Callback on_error, AppDataConst::eCharaEntryRootType chara_entry_root_type);

private:
    bool CheckApplicationError() override {
        // A storage error is typed to lead to the title room; other errors get a normal box.
        return ShowErrorBox(IsStorageError() ? eErrTypeID::ChangeTitleRoom : eErrTypeID::Normal);
    }
};

/// Marks the rank stadium's tutorial as done.
class AppMenuHttpReqUserTutorialProgDataPostEndFlow : public AppMenuReqHttpFlowBase {
public:
    // The flow has no request type of its own, as the post goes through the tutorial progress
    // container.
    bool Request(Callback on_success, Callback on_error);

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};

/// It shows the filter, but is not counted among the open flows.
class AppMenuHttpReqUserTutorialRetryGachaExecuteFlow
    : public AppMenuReqHttpFlow<AppHttpRequestUserTutorialRetryGachaExecute> {
public:
    bool Request(Callback on_success, Callback on_error, int card_id);
    // Opens the base class's setting to callers, since Request takes no parameter for it.
    void SetMaintenanceAutoTrans(bool state) { SetMaintenanceAuto(state); }

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};
