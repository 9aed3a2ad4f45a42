/*
 * Keeps named stopwatches in one shared instance. Update has to run every frame: Delta watches add
 * up frame times, so a skipped frame is lost to them, while Real watches are measured anew from
 * their start and catch up.
 */
#include "app/time/AppStopWatch.h"

#include "base/Singleton.h"
#include "engine/Clock.h"

AppStopWatch& AppStopWatch::Instance() {
    return Singleton<AppStopWatch>::Get();
}

void AppStopWatch::Add(std::string_view name, eTimeType type, float timer) {
    // The start is set back by `timer`: started at real time 100 with 5, it counts from 95, so at
    // 103 it shows 8.
    Instance().m_list[std::string(name)] = {type, timer, Clock::GetRealTime() - timer};
}

void AppStopWatch::Delete(std::string_view name) {
    Instance().m_list.erase(std::string(name));
}

float AppStopWatch::GetTime(std::string_view name) {
    const stParamInfo* watch = Find(name);
    return watch ? watch->timer : 0;
}

bool AppStopWatch::ResetTime(std::string_view name) {
    const stParamInfo* watch = Find(name);
    if (watch) Add(name, watch->type, 0);
    return watch != nullptr;
}

void AppStopWatch::Update() {
    const float now = Clock::GetRealTime();
    for (auto& [name, watch] : Instance().m_list) {
        watch.timer = watch.type == eTimeType::Real ? now - watch.st_time : watch.timer + Clock::GetDeltaTime();
    }
}

void AppStopWatch::Release() {
    Singleton<AppStopWatch>::Drop();
}

AppStopWatch::stParamInfo* AppStopWatch::Find(std::string_view name) {
    auto& list = Instance().m_list;
    const auto found = list.find(name);
    return found != list.end() ? &found->second : nullptr;
}
