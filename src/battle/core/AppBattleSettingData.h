#pragma once

#include <string_view>

#include "framework/vqBase.h"

/// The base of the battle settings that a master row holds as text.
class AppBattleSettingData : public vqBase {
public:
    virtual void InitData(std::string_view /*btl_setting*/) {}
};
