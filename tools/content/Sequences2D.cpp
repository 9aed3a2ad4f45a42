/*
 * Rewrites each command of a list in place, from named keys to a record of fixed arrays.
 * ExpandCommand takes out `do` and `at`, then walks the remaining keys: KindOf and FlagsOf decide
 * what the command may say, and a Record collects the values and refuses a second write to the
 * same place. Record::Write then builds the new source map. A list can be expanded once only,
 * since the finished records no longer have the `do` that ExpandCommand asks for.
 */
#include "content/Sequences2D.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "base/Enum.h"
#include "schema/anim/App2DAnimSeqCommandIds.h"

using namespace App2DAnimSeq;

namespace {

// Groups the commands by the keys they accept, so that the checks in ExpandCommand need not list
// command ids one by one.
enum class Kind { Object, Trigger, Sound, Music, Broadcast, Effect, Style, EffectDelete, Other };

// A command without a case of its own counts as Object, so a newly added id accepts `object` but
// none of the keys kept for sounds, music, effects or styles.
Kind KindOf(eCmdId id) {
    switch (id) {
        case eCmdId::TriggerFunc:
        case eCmdId::EtcBoradcasting:
        case eCmdId::EtcSE: return Kind::Trigger;
        case eCmdId::SE:
        case eCmdId::Voice: return Kind::Sound;
        case eCmdId::BGM: return Kind::Music;
        case eCmdId::Boradcasting: return Kind::Broadcast;
        case eCmdId::Effect: return Kind::Effect;
        case eCmdId::ChangeImageStyle: return Kind::Style;
        case eCmdId::EffectDelete: return Kind::EffectDelete;
        case eCmdId::None:
        case eCmdId::MAX: return Kind::Other;
        default: return Kind::Object;
    }
}

/// The flag names that each command reads. Several share a bit.
std::map<std::string, int> FlagsOf(eCmdId id) {
    // The values are bit positions, not masks: position 6 becomes 64 in the written flag.
    switch (id) {
        case eCmdId::Active: return {{"Active_2D_Front", 0}, {"Active_2D_MostFront", 1}, {"Active_3D_Back", 6}};
        case eCmdId::ChangeLayer:
            return {{"ChangeCanvas_2D_Front", 0}, {"ChangeCanvas_2D_MostFront", 1}, {"ChangeCanvas_3D_Back", 6}};
        case eCmdId::StartAnim: return {{"StartAnim_SetPos", 0}};
        case eCmdId::Effect:
            return {{"DontClearOnPlay", 0},
                    {"DontClearOnSkip", 1},
                    {"Is_Attach", 4},
                    {"Is_Fixed_Pr", 5},
                    {"SpawnBack", EFFECT_SPAWN_BACK_BIT}};
        case eCmdId::SE:
        case eCmdId::Voice:
        case eCmdId::Boradcasting: return {{"PlayOnSkip", 0}};
        default: return {};
    }
}

/// One command's parameters while they are filled. Each place may be written once.
class Record {
public:
    explicit Record(eCmdId id) : m_id(id) {
        // Places that no key writes keep these starting values. Scale starts at 1 because zero
        // would shrink the object to nothing.
        m_vectors[static_cast<int>(eCmdVecIdx::Scl)] = {1, 1, 1};
        // An omitted style is written as -1, which keeps it apart from an explicit 0. The
        // remaining integers start at 0.
        if (id == eCmdId::ChangeImageStyle) m_ints = {-1, -1};
    }

    void Int(const Source& at, int index, int value) {
        Claim(at, "prm_i", index);
        m_ints[index] = value;
    }
    void Float(const Source& at, int index, double value) {
        Claim(at, "prm_f", index);
        m_floats[index] = value;
    }
    void Text(const Source& at, int index, std::string value) {
        Claim(at, "prm_s", index);
        m_texts[index] = std::move(value);
    }
    void Vector(const Source& at, int index) {
        Claim(at, "prm_v", index);
        const std::vector<double> xyz = at.AsNumbers(3);
        m_vectors[index] = {xyz[0], xyz[1], xyz[2]};
    }
    // Flags are not claimed, because setting the same bit twice changes nothing. Bits 0 and 4
    // together give 17.
    void Flag(int bit) { m_flag |= static_cast<int32_t>(1u << bit); }

    // Writes every array at its full length, with the untouched places included, so an index means
    // the same in each record. All the new values carry the place of the command they came from.
    Source Write(const SourcePlace& place, double time) const {
        Source out{.kind = Source::Kind::Map, .place = place};
        const auto scalar = [&](Json value) { return Source{.scalar = std::move(value), .place = place}; };
        const auto list = [&](const auto& values, const auto& make) {
            Source items{.kind = Source::Kind::List, .place = place};
            for (const auto& value : values) items.items.push_back(make(value));
            return items;
        };
        out.members.push_back({"id", scalar(std::string(EnumName(m_id)))});
        out.members.push_back({"time", scalar(time)});
        out.members.push_back({"prm_i", list(m_ints, [&](int value) { return scalar(value); })});
        out.members.push_back({"prm_f", list(m_floats, [&](double value) { return scalar(value); })});
        out.members.push_back({"prm_s", list(m_texts, [&](const std::string& value) { return scalar(value); })});
        out.members.push_back({"prm_v", list(m_vectors, [&](const std::array<double, 3>& xyz) {
                                   return list(xyz, [&](double value) { return scalar(value); });
                               })});
        out.members.push_back({"flag", scalar(m_flag)});
        return out;
    }

private:
    // Remembers each written place under a name such as prm_i0. On a ChangeImageStyle command,
    // `sprite_style` together with a first entry in `ints` fails here, whichever comes first in
    // the source; the error points at the later one.
    void Claim(const Source& at, const std::string& array, int index) {
        if (!m_claimed.insert(array + std::to_string(index)).second) {
            at.Fail("this writes " + array + "[" + std::to_string(index) + "], which another key writes too");
        }
    }

    eCmdId m_id;
    std::array<int, CMD_PRM_I_COUNT> m_ints{};
    std::array<double, CMD_PRM_F_COUNT> m_floats{};
    std::array<std::string, CMD_PRM_S_COUNT> m_texts{};
    std::array<std::array<double, 3>, CMD_PRM_V_COUNT> m_vectors{};
    int32_t m_flag = 0;
    std::set<std::string> m_claimed;
};

// A number is taken as the index itself, without a look at the enum. A name has to be one of the
// enumerators, and Max is refused although it parses.
int ReadTrigger(const Source& value) {
    if (value.scalar.IsNumber()) return static_cast<int>(value.AsNumber());
    const std::optional<eCmdFuncIdx> index = ParseEnum<eCmdFuncIdx>(value.AsText());
    if (!index || *index == eCmdFuncIdx::Max) value.Fail("there is no trigger " + value.AsText());
    return static_cast<int>(*index);
}

// Refuses fractions instead of cutting them off: 3.0 passes, 3.5 fails. Negative whole numbers
// pass too.
int ReadWhole(const Source& value) {
    const double number = value.AsNumber();
    if (number != std::floor(number)) value.Fail("expected a whole number");
    return static_cast<int>(number);
}

// Takes the command by value because `do` and `at` are removed from it. The loop below would
// otherwise refuse them as unknown keys.
Source ExpandCommand(Source command) {
    if (!command.IsMap()) command.Fail("a command is a map with at least at and do");
    const Source what = command.Take("do");
    const std::optional<eCmdId> id = what.IsNull() ? std::nullopt : ParseEnum<eCmdId>(what.AsText());
    // A missing `do` is reported at the command, an unknown one at its own value. MAX parses as a
    // name but is no command.
    if (!id || *id == eCmdId::MAX) (what.IsNull() ? command : what).Fail("the command needs a do: one of the commands");
    const Source at = command.Take("at");
    if (at.IsNull()) command.Fail("the command needs an at, in seconds");
    const double time = at.AsNumber();
    if (time < 0) at.Fail("a command cannot start before its animation");

    const Kind kind = KindOf(*id);
    const bool is_free = kind == Kind::Trigger; // The bound callback reads whatever it likes.
    // Fails on a key that this command does not read. Trigger commands pass regardless, yet they
    // still cannot use an unknown key or write one place twice.
    const auto allow = [&](const Source& value, bool allowed) {
        if (!allowed && !is_free) value.Fail(std::string(EnumName(*id)) + " does not read this");
    };

    Record record(*id);
    for (const auto& [key, value] : command.members) {
        if (key == "object") {
            allow(value, kind != Kind::Other);
            record.Text(value, static_cast<int>(eCmdStrIdx::Object), value.AsText());
        } else if (key == "animation") {
            allow(value, *id == eCmdId::StartAnim);
            record.Text(value, static_cast<int>(eCmdStrIdx::Animation), value.AsText());
        } else if (key == "bone" || key == "mesh") {
            // Every command may name a mesh; a bone is for effects, apart from the free trigger
            // commands.
            allow(value, kind == Kind::Effect || key == "mesh");
            record.Text(value, static_cast<int>(key == "bone" ? eCmdStrIdx::Bone : eCmdStrIdx::Mesh), value.AsText());
        } else if (key == "path") {
            allow(value, kind == Kind::Effect || kind == Kind::EffectDelete);
            record.Text(value, static_cast<int>(eCmdStrIdx::Path), value.AsText());
        } else if (key == "labels") {
            allow(value, kind == Kind::Sound || kind == Kind::Music || kind == Kind::Broadcast);
            if (!value.IsList() || value.items.empty() || value.items.size() > CMD_LABEL_MAX) {
                value.Fail("labels are a list of 1 to 4 sound labels");
            }
            // The number of labels goes to an integer place and the labels to the text places from
            // 1 on. Three labels store the count 3 and fill texts 1 to 3, leaving text 0 to other
            // keys.
            record.Int(value, static_cast<int>(eCmdPrmIdx::Idx1), static_cast<int>(value.items.size()));
            for (size_t k = 0; k < value.items.size(); ++k) {
                if (value.items[k].AsText().empty()) value.items[k].Fail("a label is not empty");
                record.Text(value.items[k], static_cast<int>(k) + 1, value.items[k].AsText());
            }
        } else if (key == "trigger") {
            allow(value, kind == Kind::Trigger);
            record.Int(value, static_cast<int>(eCmdPrmIdx::Idx1), ReadTrigger(value));
        } else if (key == "fade" || key == "life") {
            // Both keys write the same float place. Music reads it as `fade` and an effect as
            // `life`, so they can only meet on a trigger command, where the second one fails.
            allow(value, key == "fade" ? kind == Kind::Music : kind == Kind::Effect);
            record.Float(value, static_cast<int>(eCmdPrmIdx::Idx1), value.AsNumber());
        } else if (key == "sprite_style" || key == "color_style") {
            allow(value, kind == Kind::Style);
            record.Int(value, key == "sprite_style" ? 0 : 1, ReadWhole(value));
        } else if (key == "pos" || key == "rot" || key == "scl" || key == "extr") {
            static const std::map<std::string, eCmdVecIdx> VECTORS = {{"pos", eCmdVecIdx::Pos},
                                                                      {"rot", eCmdVecIdx::Rot},
                                                                      {"scl", eCmdVecIdx::Scl},
                                                                      {"extr", eCmdVecIdx::Extr}};
            // Vectors are open to every command, so there is no check of the kind. The lookup
            // cannot miss as long as the condition above names the same four keys as the map.
            record.Vector(value, static_cast<int>(VECTORS.at(key)));
        } else if (key == "ints" || key == "floats") {
            if (!value.IsList() || value.items.size() > CMD_PRM_I_COUNT)
                value.Fail("expected a list of up to 8 numbers");
            for (size_t i = 0; i < value.items.size(); ++i) {
                // Skipping null also leaves the place unclaimed: `ints: [null, 5]` writes place 1
                // and lets another key write place 0.
                if (value.items[i].IsNull()) continue; // A place that another key fills.
                if (key == "ints") record.Int(value.items[i], static_cast<int>(i), ReadWhole(value.items[i]));
                if (key == "floats") record.Float(value.items[i], static_cast<int>(i), value.items[i].AsNumber());
            }
        } else if (key == "texts") {
            // For what a trigger's callback reads, such as a time written as text.
            if (!value.IsList() || value.items.size() > CMD_PRM_S_COUNT) value.Fail("expected a list of up to 5 texts");
            for (size_t i = 0; i < value.items.size(); ++i) {
                if (!value.items[i].IsNull()) record.Text(value.items[i], static_cast<int>(i), value.items[i].AsText());
            }
        } else if (key == "flags") {
            // The names depend on the command. Where FlagsOf has none, any flag fails, also on a
            // trigger command, as this check does not go through `allow`.
            const std::map<std::string, int> names = FlagsOf(*id);
            if (!value.IsList()) value.Fail("flags are a list of names");
            for (const Source& flag : value.items) {
                const auto bit = names.find(flag.AsText());
                if (bit == names.end()) flag.Fail(std::string(EnumName(*id)) + " has no flag " + flag.AsText());
                record.Flag(bit->second);
            }
        } else {
            value.Fail("a command has no " + key);
        }
    }
    return record.Write(command.place, time);
}

} // namespace

void ExpandSequenceCommands(Source& command_list) {
    Source* commands = command_list.Find("command");
    if (!commands) return;
    if (!commands->IsList()) commands->Fail("the commands are a list");
    // The old command is moved out, and its slot then receives the record, so the order of the
    // list is kept.
    for (Source& command : commands->items) command = ExpandCommand(std::move(command));
}
