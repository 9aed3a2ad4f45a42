#pragma once

#include <concepts>
#include <map>
#include <string>

#include "base/Format.h"
#include "base/Text.h"
#include "framework/vqBase.h"

/// Client-side state that must survive a restart but is no setting, as texts by key.
class AppConfigDataContainer : public vqBase {
public:
    /// The names are stored.
    enum class eConfigKey {
        Ogcmn_unconfirmed_mission_ids, ///< Achieved missions that the player hasn't seen yet, separated by commas.
    };

    static AppConfigDataContainer& GetInstance();
    void Dispose() override;
    void InnerClear();

    void SetConfig(eConfigKey key, std::string value);

    /// A bool is stored as "1" or "0".
    template <class Number>
        requires std::is_arithmetic_v<Number>
    void SetConfig(eConfigKey key, Number value) {
        SetConfig(key, FormatNumber(value));
    }

    /// As a string, an int, a bool or a float. What does not parse is 0.
    template <class T>
    T GetConfig(eConfigKey key) const {
        const std::string* text = Find(key);
        if (!text) return GetDefaultValue<T>(key);
        if constexpr (std::same_as<T, bool>) {
            return ParseInt(*text).value_or(0) > 0;
        } else if constexpr (std::same_as<T, int>) {
            return ParseInt(*text).value_or(0);
        } else if constexpr (std::same_as<T, float>) {
            return ParseFloat(*text).value_or(0);
        } else {
            return *text;
        }
    }

    template <class T>
    static T GetDefaultValue(eConfigKey) {
        return T();
    }

    /// Only the first call reads. Without a table it stores the defaults.
    void LoadDbConfigData();

    /// Writes only after a change. If that fails, the next call tries again.
    void SaveDbConfigData();
    void ImportDefault();

private:
    const std::string* Find(eConfigKey key) const;

    std::map<std::string, std::string, std::less<>> m_config_dict;
    bool m_already_loaded = false;
    bool m_data_modified = true;
};
