#pragma once

#include <string>
#include <vector>

/// What the character list is started with: how it is used, and how its list is filtered, sorted and marked.
class AppMenuCharacterList {
public:
    enum class eMode { List, Edit, Frame, Change };
    enum class eMenuType { Normal, Strength, Unlock, CharacterChange };

    struct stFilterSetting {
        eMenuType menu_type = eMenuType::Normal;
        int filter_button_flags = 0;
        int condition_button_flags = 0;
        int filter_flags = 0;
        int condition_type = 0;
        int sort_type = 0;
        int works_id = 0;
        int works_button_enable = 0;
    };

    struct stWorkInfo {
        eMode mode = eMode::List;
        stFilterSetting filter_setting;
        std::string title;
        std::vector<int> icon_filter_id_list;
        bool is_filterUnSel = false;
        std::vector<int> icon_frame_id_list;
        std::vector<int> chara_label_id_list;
        bool is_continue = false;
    };
};
