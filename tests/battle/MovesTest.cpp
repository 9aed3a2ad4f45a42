#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Files.h"
#include "battle/camera/AppBattleCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Picture.h"
#include "storage/rows/CharacterRows.h"
#include "support/DuelTest.h"

// Every attack of every fighter, played against a rival a unit in front and again against one behind. With
// VORPA_MOVE_SHEETS naming a folder, each move is also drawn frame by frame into a contact sheet there.

namespace {

using r0 = AppCharacterBase::r0;

enum class eButton { Attack, Smash, Special };

struct Move {
    const char* name;
    eButton button;
    bool air = false;
};

constexpr Move MOVES[] = {
    {"chain", eButton::Attack},     {"smash", eButton::Smash},           {"special", eButton::Special},
    {"air", eButton::Attack, true}, {"air-smash", eButton::Smash, true}, {"air-special", eButton::Special, true},
};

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
    static void Frame(Vector3 between) {
        AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Battle);
        const auto camera = AppBattleManager::GetBattleCamera();
        if (!camera || !camera->GetCamera()) return;
        camera->GetCamera()->field_of_view = 20;
        camera->GetCameraTransform()->SetPosition(between + Vector3{0, 1.1f, -9.5f});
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

class Moves : public DuelTest, public testing::WithParamInterface<int> {
protected:
    /// Plays the move from a standing start, pressing on through the chain; the states the attacker went through.
    void Play(const Move& move, float gap, ContactSheet* sheet) {
        // The last move's victim may still be flying or getting up.
        ASSERT_TRUE(StepUntilIdle());
        Place(start, gap);
        ASSERT_NEAR(start.x + gap, victim->GetLocalPosition().x, 0.2f);
        seen.clear();
        if (move.air) {
            // Both leave the ground together, so that the rival is there to be hit at the same height.
            attacker->DecideJump();
            victim->DecideJump();
            Step(6);
        }
        switch (move.button) {
            case eButton::Attack: attacker->DecideAttack(); break;
            case eButton::Smash: attacker->DecideSmash(); break;
            case eButton::Special: attacker->DecideSpecial(); break;
        }
        for (int frame = 0; frame < LONGEST_MOVE && !(frame > 2 && IsBack()); ++frame) {
            if (move.button == eButton::Attack && (frame == 4 || frame == 14)) Press(0, eCommandID::A);
            if (sheet) {
                ContactSheet::Frame((attacker->GetLocalPosition() + victim->GetLocalPosition()) * 0.5f);
                sheet->Capture();
            }
            Step();
            seen.insert(attacker->GetCurState());
        }
    }

    /// Standing again, or falling with nothing more to do.
    bool IsBack() const {
        const r0 state = attacker->GetCurState();
        return state == r0::idle || state == r0::fall || state == r0::landing;
    }

    static constexpr int LONGEST_MOVE = 150;
    static constexpr float GAP = 1.4f;
    Vector3 start;
};

} // namespace

TEST_P(Moves, EveryAttackPlaysToItsEndAndHitsInFrontButNotBehind) {
    Face(GetParam(), KAIRO, GAP);
    // What a deck record gives: the chain's length, and the grappler its own special.
    attacker->GetParam()->ComboCount = 3;
    if (const auto row =
            AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(AppTableNameDef::MASTER_CHARA, GetParam()))
        attacker->GetParam()->UniqueProc_Id = row->btl_unique_proc_id;
    start = attacker->GetLocalPosition();
    const auto folder = ContactSheet::Folder();
    for (const Move& move : MOVES) {
        SCOPED_TRACE(move.name);
        ContactSheet sheet;
        Teams().SetPlayerHP(1000, 1, 0);
        Play(move, GAP, folder ? &sheet : nullptr);
        EXPECT_TRUE(IsBack()) << "the move ends";
        EXPECT_LT(Hp(1), 1000) << "and hits a rival in front";
        if (folder) EXPECT_TRUE(sheet.Write(*folder / (std::to_string(GetParam()) + "-" + move.name + ".png")));

        // Attacks turn toward a rival close by; without that turn the strike lands in front only.
        const float turn_width = attacker->GetParam()->SwitchAtkDir_Width;
        attacker->GetParam()->SwitchAtkDir_Width = 0;
        Teams().SetPlayerHP(1000, 1, 0);
        Play(move, -GAP, nullptr);
        EXPECT_EQ(1000, Hp(1)) << "but not one behind";
        attacker->GetParam()->SwitchAtkDir_Width = turn_width;
        StepUntilIdle();
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, Moves, testing::Values(2, 6, 10, 28, 31, 52, 58, 61),
                         [](const testing::TestParamInfo<int>& info) { return "Chara" + std::to_string(info.param); });
