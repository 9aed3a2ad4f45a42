/*
 * Declares a title list window and the row component it fills. The window is both a popup and the
 * data source of its own table, so the table's calls for rows are answered from the list stored by
 * Show. The choice goes out as an index, not as a title.
 */
#pragma once

#include <memory>
#include <vector>

#include "storage/rows/RowsFwd.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"

/// One title of the list: its name, and a mark on the one that is chosen.
class AppEtcUserTitleSelectList : public vqScriptBase {
public:
    static void Describe(Fields<AppEtcUserTitleSelectList>& fields);

    void SetText(const std::string& text);
    void SetActiveFilter(bool flag);
    void SetNew(bool flag);

private:
    Ref<SceneObject> TEXT;
    Ref<SceneObject> FILTER;
    Ref<SceneObject> NEW;
};

/// The titles that the player owns, as a list to choose one from.
class AppEtcUserTitleSelectWindow : public AppPopupBase, public AppTableViewLayoutDataInterface {
public:
    // The separate groups keep the close button, registered as 0, apart from row 0, and let the
    // rows be unregistered alone.
    static constexpr int WINDOW_BUTTON_PRIORITY = 292;
    static constexpr int WINDOW_LIST_BUTTON_PRIORITY = 293;
    static constexpr char ROW_PATH[] = "Blueprints/Etc/UserTitleChange/UserTitleWindowItem";

    using Titles = std::vector<std::shared_ptr<AppDbTable::AppMasterRanknameData>>;
    using OnSelect = Delegate<void(int index)>;

    static void Describe(Fields<AppEtcUserTitleSelectWindow>& fields);

    // Loads the row object and finds the table, so Show has no rows to display until this has run.
    void Initialize(OnSelect callback);
    /// `now_index` is the chosen one's place, or -1 for none.
    void Show(const Titles& list, int now_index);
    void Hide(Callback callback = {}) override;
    void UnRegistButton();

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;

private:
    using AppPopupBase::Show;

    void OnSelectedWindowButton(const AppButtonEvent::stEventInfo& info);
    void OnSelectedListButton(const AppButtonEvent::stEventInfo& info);

    Ref<SceneObject> CLOSE_BUTTON;
    Ref<SceneObject> TABLE_VIEW;

    Ref<AppTableViewLayout> m_table_view;
    Ref<SceneObject> m_list_obj;
    // A copy of the caller's vector, so later changes to that vector don't shift the indices; the
    // titles themselves are shared.
    Titles m_title_data;
    int m_now_index = -1;
    OnSelect m_callback_method;
};
