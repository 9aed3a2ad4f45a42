#pragma once

#include <map>
#include <string>
#include <string_view>

/// Stopwatches by name. They show their time as of the last `Update`.
class AppStopWatch {
public:
    enum class eTimeType {
        Real,
        Delta, ///< The sum of the frames' game time.
    };

    static AppStopWatch& Instance();

    /// Starts it at `timer` seconds, in place of any other of that name.
    static void Add(std::string_view name, eTimeType type, float timer);
    static void Delete(std::string_view name);
    static bool IsExist(std::string_view name) { return Find(name) != nullptr; }

    /// 0 for an unknown name.
    static float GetTime(std::string_view name);
    static bool ResetTime(std::string_view name);

    static void Update();
    static void Release();

private:
    struct stParamInfo {
        eTimeType type;
        float timer;
        float st_time; ///< The real time from which a Real one counts.
    };

    static stParamInfo* Find(std::string_view name);

    std::map<std::string, stParamInfo, std::less<>> m_list;
};
