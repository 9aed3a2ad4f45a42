/*
 * Turns an incoming link into a host and a list of decoded query values, then wakes the flow that
 * waits for it. `AppUrlReceiver` polls the device for links and passes them to the manager, which
 * others can also call directly. Quoted parts are swapped for numbered markers before the query is
 * split and put back afterwards, so they may contain separators. The last link's values stay
 * readable until the next link, a new wait or `Clear`.
 */
#include "platform/AppUrlReceiver.h"

#include <algorithm>

#include "base/Singleton.h"
#include "base/Text.h"
#include "base/Url.h"
#include "engine/device/Device.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppUrlReceiver);

namespace {

/// Followed by its number and the end mark, it stands in for a quoted part while the query is split. The end mark
/// keeps the number apart from digits that follow the quoted part.
constexpr std::string_view MARKER = "replace_param";
constexpr char MARKER_END = '_';

std::string Decode(std::string_view escaped) {
    return ReplaceAll(UnescapeUrl(escaped), "+", " ");
}

} // namespace

AppUrlReceiverManager& AppUrlReceiverManager::GetInstance() {
    return Singleton<AppUrlReceiverManager>::Get();
}

void AppUrlReceiverManager::Clear() {
    m_callback = nullptr;
    ForgetLink();
}

void AppUrlReceiverManager::ReceiveWaitStart(Delegate<void()> callback) {
    // This drops the last link too, so a link that came before the wait doesn't satisfy it.
    Clear();
    m_callback = std::move(callback);
}

void AppUrlReceiverManager::UrlReceive(std::string_view callbackData) {
    // The old values go even if the new text can't be parsed. In that case the waiting flow isn't
    // called and goes on waiting.
    ForgetLink();
    const std::optional<Url> url = ParseUrl(callbackData);
    if (!url) return;

    m_cur_rec_url_host = url->host;
    ParseQueryString(url->query);

    // It is forgotten first, since the flow may at once wait for another link.
    if (m_callback.IsAlive()) std::exchange(m_callback, nullptr)();
}

std::string AppUrlReceiverManager::GetResultDictValue(std::string_view key) const {
    // The match is exact, whereas `AddValue` ignores case: after "Id=1&id=2" the values are found
    // under "Id".
    const auto entry = std::ranges::find_if(m_result_dic, [key](const auto& each) { return each.first == key; });
    return entry != m_result_dic.end() ? entry->second : std::string();
}

void AppUrlReceiverManager::ForgetLink() {
    m_cur_rec_url_host.clear();
    m_result_dic.clear();
    m_replace_param_dic.clear();
}

void AppUrlReceiverManager::ParseQueryString(std::string query) {
    // With `text='a&b'&type=2` the split sees `text=replace_param0_&type=2`, which gives two items
    // instead of three.
    const std::vector<std::string> items = Split(ReplaceQuery(std::move(query)), "&");
    for (const std::string& item : items) {
        const std::vector<std::string> sides = Split(item, "=");
        // An item without "=" has no value and is left out.
        if (sides.size() < 2) continue;

        std::string key = Decode(sides[0]);
        if (&item == &items.front()) std::erase(key, '?');
        // Decoding comes before restoring, so a quoted part comes back exactly as it stood in the
        // query.
        AddValue(std::move(key), RestoreQuotedParts(Decode(sides[1])));
    }
}

std::string AppUrlReceiverManager::ReplaceQuery(std::string query) {
    while (true) {
        const size_t open = query.find('\'');
        const size_t close = open == std::string::npos ? open : query.find('\'', open + 1);
        // An unpaired quote ends the loop and stays in the text.
        if (close == std::string::npos) return query;

        const std::string quoted = query.substr(open, close - open + 1);
        // The list's size is the number of the part about to be added, so this must run before the
        // `push_back`. Equal quoted parts are replaced together and share one number.
        query =
            ReplaceAll(query, quoted, std::string(MARKER) + std::to_string(m_replace_param_dic.size()) + MARKER_END);
        m_replace_param_dic.push_back(quoted.substr(1, quoted.size() - 2));
    }
}

std::string AppUrlReceiverManager::RestoreQuotedParts(std::string_view value) const {
    // The first piece precedes any marker; each later one should begin with a number and the end
    // mark. With "a&b" as part 0, "xreplace_param0_y" splits into "x" and "0_y" and becomes
    // "xa&by".
    const std::vector<std::string> pieces = Split(value, MARKER);
    std::string restored = pieces.front();
    for (const std::string& piece : std::span(pieces).subspan(1)) {
        const auto digits_end = std::ranges::find_if_not(piece, IsAsciiDigit);
        const std::optional<int> number = ParseInt({piece.begin(), digits_end});
        // The link itself may contain the marker's text. If no stored part fits the number, or the
        // end mark is missing, the text is put back unchanged.
        if (number && *number < std::ssize(m_replace_param_dic) && digits_end != piece.end() &&
            *digits_end == MARKER_END) {
            restored.append(m_replace_param_dic[static_cast<size_t>(*number)]).append(digits_end + 1, piece.end());
        } else {
            restored.append(MARKER).append(piece);
        }
    }
    return restored;
}

void AppUrlReceiverManager::AddValue(std::string key, std::string value) {
    for (auto& [known_key, values] : m_result_dic) {
        if (!EqualsIgnoringCase(known_key, key)) continue;
        // A repeated key extends its first entry: "id=1&ID=2" leaves "1,2" under "id".
        values += "," + value;
        return;
    }
    m_result_dic.emplace_back(std::move(key), std::move(value));
}

void AppUrlReceiver::Describe(Fields<AppUrlReceiver>& fields) {
    fields.Method("OnOpenUrl", &AppUrlReceiver::OnOpenUrl);
}

void AppUrlReceiver::OnOpenUrl(const std::string& callbackData) {
    AppUrlReceiverManager::GetInstance().UrlReceive(callbackData);
}

void AppUrlReceiver::OnFirstFrame() {
    // Links are polled in `OnFrame`, so the object has to outlive a scene change.
    GetSceneObject()->KeepAcrossScenes();
}

void AppUrlReceiver::OnFrame() {
    const std::optional<std::string> link = Device::Get().TakeLink();
    if (link && !link->empty()) OnOpenUrl(*link);
}
