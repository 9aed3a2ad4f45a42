#pragma once

#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class Sprite;
class SpriteAtlas;

/// A built-in sheet of sprites that is loaded for as long as anyone uses it.
class AppMenuSpriteInfo : public vqBase {
public:
    explicit AppMenuSpriteInfo(std::string file_name) : m_file_name(std::move(file_name)) {}

    void Load();
    void Release();

    /// Null for an index outside the sheet, and while it is not loaded.
    Ref<Sprite> GetSprite(int id) const;

private:
    std::string m_file_name;
    Ref<SpriteAtlas> m_sheet;
    int m_ref_counter = 0;
};
