#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Files.h"
#include "battle/camera/AppBattleCamera.h"
#include "battle/core/AppBattleManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Picture.h"

/// The frames of one move side by side, cut from the screen around the attacker.
class ContactSheet {
public:
    static constexpr int CELL = 320;
    static constexpr int COLUMNS = 8;

    static std::optional<std::filesystem::path> Folder() {
        const char* folder = std::getenv("VORPA_MOVE_SHEETS");
        if (!folder || !*folder) return std::nullopt;
        return std::filesystem::path(folder);
    }

    /// A close camera on the pair, looking along +z as the battle does, drawn as the loading section shows it.
    /// `distance` backs it off for a pair far apart.
    static void Frame(Vector3 between, float distance = 9.5f) {
        AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Battle);
        const auto camera = AppBattleManager::GetBattleCamera();
        if (!camera || !camera->GetCamera()) return;
        camera->GetCamera()->field_of_view = 20;
        camera->GetCameraTransform()->SetPosition(between + Vector3{0, 1.1f, -distance});
        camera->GetCameraTransform()->LookAt(between + Vector3{0, 0.95f, 0});
    }

    /// The middle of the screen, halved.
    void Capture() {
        const Picture screen = Painter::Capture();
        if (screen.width < 2 * CELL || screen.height < 2 * CELL) return;
        Picture cell(CELL, CELL);
        const int left = screen.width / 2 - CELL;
        const int bottom = screen.height / 2 - CELL;
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                const uint8_t* from = &screen.pixels[(size_t(bottom + 2 * y) * screen.width + left + 2 * x) * 4];
                std::copy(from, from + 4, cell.At(x, y));
            }
        }
        m_cells.push_back(std::move(cell));
    }

    int Count() const { return int(m_cells.size()); }

    /// One frame on its own, such as a move's peak.
    bool WriteCell(int index, const std::filesystem::path& file) const {
        if (m_cells.empty() || index < 0) return false;
        index = std::min(index, Count() - 1);
        std::filesystem::create_directories(file.parent_path());
        return WriteFile(file, m_cells[size_t(index)].EncodePng(), Durability::Cached);
    }

    /// Whether it could be written.
    bool Write(const std::filesystem::path& file) const {
        if (m_cells.empty()) return false;
        const int rows = (int(m_cells.size()) + COLUMNS - 1) / COLUMNS;
        Picture sheet(COLUMNS * CELL, rows * CELL);
        for (size_t i = 0; i < m_cells.size(); ++i) {
            const int column = int(i) % COLUMNS;
            const int row = rows - 1 - int(i) / COLUMNS; // the bottom row first
            for (int y = 0; y < CELL; ++y) {
                const uint8_t* from = &m_cells[i].pixels[size_t(y) * CELL * 4];
                std::copy(from, from + CELL * 4, sheet.At(column * CELL, row * CELL + y));
            }
        }
        std::filesystem::create_directories(file.parent_path());
        return WriteFile(file, sheet.EncodePng(), Durability::Cached);
    }

private:
    std::vector<Picture> m_cells;
};
