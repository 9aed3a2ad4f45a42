#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "engine/scene/Component.h"

/// Splits each link of the game's own schemes into its host and query values, and wakes the flow that waits for one.
class AppUrlReceiverManager {
public:
    static AppUrlReceiverManager& GetInstance();

    /// Forgets the last link and the waiting flow.
    void Clear();

    /// `callback` runs once, for the next link. It replaces whoever waited before.
    void ReceiveWaitStart(Delegate<void()> callback);
    void UrlReceive(std::string_view callbackData);

    const std::string& GetCurRecUrlHost() const { return m_cur_rec_url_host; }

    /// Empty if the last link has no value under exactly that key.
    std::string GetResultDictValue(std::string_view key) const;

private:
    void ForgetLink();
    void ParseQueryString(std::string query);
    std::string ReplaceQuery(std::string query);
    std::string RestoreQuotedParts(std::string_view value) const;
    void AddValue(std::string key, std::string value);

    Delegate<void()> m_callback;
    std::string m_cur_rec_url_host;
    std::vector<std::pair<std::string, std::string>> m_result_dic;
    std::vector<std::string> m_replace_param_dic; ///< The quoted parts of the query, by number.
};

/// Takes the links that start the game or reach it while it runs. It stands on the object named `OBJECT_NAME`.
class AppUrlReceiver : public Component {
public:
    static constexpr std::string_view OBJECT_NAME = "UrlReceiver";

    static void Describe(Fields<AppUrlReceiver>& fields);

    void OnOpenUrl(const std::string& callbackData);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
