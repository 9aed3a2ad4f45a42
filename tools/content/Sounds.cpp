/*
 * Synthesizes short sound clips from a text notation of notes and drums, and packs them into
 * bundles along with the settings tables. For each clip, SynthesizeClip parses the notes, adds
 * melody, bass and beat into one buffer of doubles, scales it to the wanted loudness and hands
 * 16-bit samples to WriteWav. The voices of a clip draw from one Noise generator, so the order in
 * which they are rendered is part of the result. For the tables, ReadRecord lays written settings
 * over a record of defaults, and AddLabels spreads one entry over fighters and variants. Labels
 * are checked against the clips before their table is written.
 */
#include "content/Sounds.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>

#include "base/Enum.h"
#include "base/Hash.h"
#include "base/Text.h"
#include "content/AssetSet.h"
#include "content/Compiler.h"
#include "content/Source.h"
#include "schema/sound/SoundTables.h"

namespace fs = std::filesystem;

namespace {

// Goes into the WAV header as well as the synthesis, so that pitch and duration stay right if it
// changes.
constexpr int SAMPLE_RATE = 44'100;
constexpr double EDGE_FADE = 0.003; ///< Seconds at each end that fade, so that no clip starts or stops on a step.
constexpr double RELEASE = 0.012;   ///< Seconds in which a note dies away before the next.
// Seconds in which a note or a drum rises to its full level.
constexpr double ATTACK = 0.004;

enum class Wave { sine, triangle, square, saw, noise };

/// The same noise in every build, and different for each clip.
class Noise {
public:
    // Setting the lowest bit keeps the state from starting at zero.
    explicit Noise(uint32_t seed) : m_state(seed | 1) {}
    double Next() {
        // Relies on unsigned arithmetic wrapping at 2^32.
        m_state = m_state * 1'664'525u + 1'013'904'223u;
        // Takes the upper 24 bits, since the low bits of such a generator repeat after a few
        // steps. Dividing by 2^23 and subtracting 1 gives values from -1 up to just below 1.
        return double(m_state >> 8) / double(1u << 23) - 1;
    }

private:
    uint32_t m_state;
};

/// A note name such as "C4", "F#3" or "Bb5", as its number of semitones from A4.
std::optional<int> ParseNote(std::string_view note) {
    // C to G lie below the A of the same octave, because octave numbers change at C and not at A.
    // C4 is thus -9, which Line::Parse turns into 440 * 2^(-9/12), about 261.6 Hz.
    static constexpr int STEPS[] = {0, 2, -9, -7, -5, -4, -2}; // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitones = STEPS[note[0] - 'A'];
    size_t at = 1;
    // Reads the accidental and steps past it, so that the rest is the octave. Bb5 gives 2 - 1 + 12
    // * (5 - 4) = 13 semitones.
    if (note[at] == '#' || note[at] == 'b') semitones += note[at++] == '#' ? 1 : -1;
    const std::optional<int> octave = ParseInt(note.substr(at));
    if (!octave) return std::nullopt;
    return semitones + 12 * (*octave - 4);
}

/// One voice of a clip: its notes in steps, "-" holding the one before and "." resting.
struct Line {
    struct Note {
        double frequency;
        int first_step;
        int steps;
    };

    // Splits the text at spaces and counts one step for each token, except for "|", which is a bar
    // line for the reader and takes no time. "C4 - . E4" gives a note at step 0 that lasts 2
    // steps, a rest, and a note at step 3, 4 steps in all.
    static Line Parse(const Source& text) {
        Line line;
        int step = 0;
        for (const std::string& token : Split(text.AsText(), " ")) {
            if (token.empty() || token == "|") continue;
            // Holds the last note only if it reaches right up to this step. A "-" after a rest, or
            // before the first note, falls through both branches and is one more step of silence.
            if (token == "-" && !line.notes.empty() && line.notes.back().first_step + line.notes.back().steps == step) {
                ++line.notes.back().steps;
            } else if (token != "." && token != "-") {
                const std::optional<int> semitones = ParseNote(token);
                if (!semitones) text.Fail("\"" + token + "\" is no note; write C4, F#3, Bb5, - or .");
                line.notes.push_back({440 * std::exp2(*semitones / 12.0), step, 1});
            }
            ++step;
        }
        line.steps = step;
        return line;
    }

    // In order of first_step and never overlapping, since a voice sounds one note at a time.
    std::vector<Note> notes;
    // Counts rests too, so that a clip keeps the silence at its end.
    int steps = 0;
};

// Gives the wave's value, from -1 to 1, at a phase counted in whole cycles rather than radians.
// Noise ignores the phase and advances the generator instead.
double Oscillate(Wave wave, double phase, Noise& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::sine: return std::sin(2 * std::numbers::pi * cycle);
        // Starts at -1, reaches 1 in the middle of the cycle and falls back.
        case Wave::triangle: return 1 - 4 * std::abs(cycle - 0.5);
        case Wave::square: return cycle < 0.5 ? 1 : -1;
        case Wave::saw: return 2 * cycle - 1;
        case Wave::noise: return noise.Next();
    }
    return 0;
}

// How the notes of a line sound. The defaults are a plain held sine, so a caller names just what
// differs.
struct Voice {
    Wave wave = Wave::sine;
    double level = 1;
    double slide = 0;   ///< Semitones that each note glides by.
    double decay = 0;   ///< Seconds in which a note falls to a third; 0 holds it.
    double vibrato = 0; ///< Semitones.
    double noise = 0;   ///< How much noise each note carries, 0 to 1.
    double lowpass = 0; ///< Hz; 0 leaves the tone as it is.
};

double NumberOr(const Source& description, std::string_view key, double fallback) {
    const Source* value = description.Find(key);
    return value ? value->AsNumber() : fallback;
}

// Takes the melody's voice from the same map that holds the clip's notes. The level stays at 1,
// since the clip's loudness is set over the whole mix later.
Voice ReadVoice(const Source& description) {
    Voice voice;
    if (const Source* wave = description.Find("wave")) {
        const std::optional<Wave> parsed = ParseEnum<Wave>(wave->AsText());
        if (!parsed) wave->Fail("a wave is sine, triangle, square, saw or noise");
        voice.wave = *parsed;
    }
    voice.slide = NumberOr(description, "slide", 0);
    voice.decay = NumberOr(description, "decay", 0);
    voice.vibrato = NumberOr(description, "vibrato", 0);
    voice.noise = std::clamp(NumberOr(description, "noise", 0), 0.0, 1.0);
    voice.lowpass = NumberOr(description, "lowpass", 0);
    return voice;
}

// Adds a line to the mix, note by note. The mix must be at least as long as the line: the
// subtraction that limits `count` is unsigned and would wrap if a note began past the end.
void Render(const Line& line, const Voice& voice, double step, Noise& noise, std::vector<double>& mix) {
    // The share of the way that a one-pole low-pass filter moves towards its input with each
    // sample: 600 Hz gives about 0.082. At 1 the output equals the input, which turns the filter
    // off.
    const double filter = voice.lowpass > 0 ? 1 - std::exp(-2 * std::numbers::pi * voice.lowpass / SAMPLE_RATE) : 1;
    for (const Line::Note& note : line.notes) {
        const auto first = size_t(note.first_step * step * SAMPLE_RATE);
        const double length = note.steps * step;
        const auto count = std::min(size_t(length * SAMPLE_RATE), mix.size() - first);
        // Phase and filter start afresh with each note; the attack ramp from zero hides the jump.
        double phase = 0;
        double filtered = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / SAMPLE_RATE;
            // In semitones. The slide grows evenly and reaches its full value at the note's end,
            // whatever its length; the vibrato swings 5.5 times a second.
            const double bend = voice.slide * t / length + voice.vibrato * std::sin(2 * std::numbers::pi * 5.5 * t);
            // Adds up the phase sample by sample instead of multiplying frequency by time, so that
            // a changing pitch bends the wave without breaking it.
            phase += note.frequency * std::exp2(bend / 12) / SAMPLE_RATE;

            double value = Oscillate(voice.wave, phase, noise);
            // Blends from the tone at 0 to pure noise at 1. A number is drawn even at 0, so each
            // sample of a note moves the generator on for the voices that follow.
            value += voice.noise * (noise.Next() - value);
            filtered += filter * (value - filtered);

            // The lowest of three lines: the rise, the full level and the fall. With a length of
            // 0.125 s the note is at half level after 2 ms, full from 4 ms to 113 ms, and near
            // zero at its end. A note shorter than 16 ms never gets to full level.
            double envelope = std::min({1.0, t / ATTACK, (length - t) / RELEASE});
            if (voice.decay > 0) envelope *= std::exp(-t / voice.decay);
            mix[first + i] += voice.level * envelope * filtered;
        }
    }
}

/// "k" a kick, "s" a snare and "h" a hat, one to a step.
void RenderBeat(const Source& beat, double step, Noise& noise, std::vector<double>& mix) {
    int index = 0;
    for (const std::string& token : Split(beat.AsText(), " ")) {
        if (token.empty() || token == "|") continue;
        // Counts the step before a rest is skipped, so that "." takes time while "|" does not. The
        // start is worked out from the index each time, so rounding does not add up over a long
        // beat.
        const auto first = size_t(index++ * step * SAMPLE_RATE);
        if (token == ".") continue;
        if (token != "k" && token != "s" && token != "h") beat.Fail("\"" + token + "\" is no drum; write k, s, h or .");

        // Seconds in which the drum falls to about a third.
        const double decay = token == "k" ? 0.09 : token == "s" ? 0.07 : 0.025;
        double phase = 0;
        double previous = 0;
        // A drum is cut off at the end of its step, and one past the end of the mix is not heard:
        // the beat does not lengthen a clip.
        for (size_t i = first; i < mix.size() && i < first + size_t(step * SAMPLE_RATE); ++i) {
            const double t = double(i - first) / SAMPLE_RATE;
            const double envelope = std::exp(-t / decay) * std::min(1.0, t / ATTACK);
            double value = 0;
            if (token == "k") {
                // The pitch drops from 160 Hz towards 50 Hz within a few hundredths of a second,
                // which makes the thump of a kick.
                phase += (50 + 110 * std::exp(-t / 0.03)) / SAMPLE_RATE;
                value = std::sin(2 * std::numbers::pi * phase);
            } else {
                const double white = noise.Next();
                // The difference between neighbouring noise samples drops the low frequencies and
                // leaves the hiss of a hat. A snare is noise over a steady 190 Hz tone.
                value = token == "h" ? white - previous : 0.6 * white + 0.4 * std::sin(2 * std::numbers::pi * 190 * t);
                previous = white;
            }
            mix[i] += 0.5 * envelope * value;
        }
    }
}

/// libsndfile writes to a file, and this is the file.
struct MemoryFile {
    static sf_count_t Length(void* self) { return sf_count_t(static_cast<MemoryFile*>(self)->bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : Length(self);
        file.at = std::max<sf_count_t>(0, base + offset);
        return file.at;
    }
    static sf_count_t Read(void* data, sf_count_t count, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        // Shortens the read at the end of the data; there the count is 0, which tells the library
        // that no more follows.
        count = std::clamp<sf_count_t>(Length(self) - file.at, 0, count);
        std::memcpy(data, file.bytes.data() + file.at, size_t(count));
        file.at += count;
        return count;
    }
    static sf_count_t Write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        // Grows the data only when a write passes its end. A write further back, as when the
        // library returns to the header, overwrites in place and keeps what comes after.
        if (file.at + count > Length(self)) file.bytes.resize(size_t(file.at + count));
        std::memcpy(file.bytes.data() + file.at, data, size_t(count));
        file.at += count;
        return count;
    }
    static sf_count_t Tell(void* self) { return static_cast<MemoryFile*>(self)->at; }

    Bytes bytes;
    sf_count_t at = 0;
};

// Lets libsndfile write through the callbacks of MemoryFile, which receive `file` as their `self`
// pointer. It must therefore outlive the handle.
Bytes WriteWav(const std::vector<short>& values) {
    SF_VIRTUAL_IO io{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write, MemoryFile::Tell};
    MemoryFile file;
    SF_INFO info{.frames = 0, .samplerate = SAMPLE_RATE, .channels = 1, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SNDFILE* wav = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!wav) throw std::runtime_error(std::string("a WAV cannot be written: ") + sf_strerror(nullptr));
    sf_write_short(wav, values.data(), sf_count_t(values.size()));
    // Closing completes the header with the final sizes, so the bytes may be taken only
    // afterwards.
    sf_close(wav);
    return std::move(file.bytes);
}

/// The settings of a record, from a map whose keys are its field names.
template <class Columns>
Columns ReadRecord(const Source& source, const Columns& defaults) {
    Columns record = defaults;
    // Describes the fields of `record` itself, so that reading into them below fills the copy that
    // is returned.
    const Vexa::TableFields fields = record.GetFields();
    Json object = Json::MakeObject();
    for (const Source::Member& member : source.members) {
        // Refuses an unknown key at its own line, so that a misspelt setting does not go
        // unnoticed.
        if (std::ranges::count(fields, member.key, &Vexa::TableField::key) == 0)
            member.value.Fail("a sound table has no field " + member.key);
        Json value = member.value.scalar;
        if (member.value.IsList()) {
            value = Json::MakeArray();
            // Items of a list are passed on as texts, even those written as numbers.
            for (const Source& item : member.value.items) value.Append(item.AsText());
        } else if (member.key == "maxPlaybacksBehavior") {
            const std::optional<Vexa::BEHAVIOR> behavior = ParseEnum<Vexa::BEHAVIOR>(member.value.AsText());
            if (!behavior) member.value.Fail("a behaviour is STEAL_OLDEST, JUST_FAIL or QUEUE");
            // The content names the behaviour; the table holds its number.
            value = int(*behavior);
        }
        object.Set(member.key, std::move(value));
    }
    if (!Vexa::ReadFields(fields, object)) source.Fail("a value is of the wrong kind");
    return record;
}

template <class Columns>
std::vector<Columns> ReadRecords(const Source& sounds, std::string_view key) {
    std::vector<Columns> records;
    for (const Source& item : sounds.Require(key).items) records.push_back(ReadRecord(item, Columns()));
    return records;
}

/// Each variant of a line is this much higher than the one before.
constexpr int VARIANT_PITCH_CENT = 100;
constexpr std::string_view CODE = "{code}";

std::string WithCode(std::string text, std::string_view code) {
    // Goes on searching behind the inserted code, so that inserted text is never searched again.
    for (size_t at = text.find(CODE); at != std::string::npos; at = text.find(CODE, at + code.size()))
        text.replace(at, CODE.size(), code);
    return text;
}

/// The labels that one entry stands for: one per fighter when its name holds "{code}", and of each of those
/// `variants` numbered "_00" onwards, which share its clip.
void AddLabels(Source item, const Vexa::LabelColumns& defaults, const std::vector<std::string>& fighters,
               std::vector<Vexa::LabelColumns>& labels) {
    // The entry comes in by value because this removes "variants", which is no field of the table
    // and which ReadRecord would refuse.
    const Source variants = item.Take("variants");
    const int count = variants.IsNull() ? 0 : int(variants.AsNumber());
    // The limit keeps the suffix at two digits: 99 variants end at "_98".
    if (!variants.IsNull() && (count < 1 || count > 99)) variants.Fail("a line has 1 to 99 variants");

    const Vexa::LabelColumns record = ReadRecord(item, defaults);
    const bool per_fighter = record.name.find(CODE) != std::string::npos;
    if (per_fighter && fighters.empty()) item.Fail("a label of every fighter needs the list of fighters");
    // A label without the placeholder in its name runs through the loop once, with an empty code.
    for (const std::string& code : per_fighter ? fighters : std::vector<std::string>{""}) {
        Vexa::LabelColumns label = record;
        label.name = WithCode(label.name, code);
        // Must come before the numbering, so that variants fall back on the shared name.
        // "hit_{code}" with 2 variants and the fighter "aa" gives hit_aa_00 and hit_aa_01, both
        // playing clip hit_aa, the second 100 cents higher.
        label.clipName = label.clipName.empty() ? label.name : WithCode(label.clipName, code);
        if (count == 0) {
            labels.push_back(std::move(label));
            continue;
        }
        for (int variant = 0; variant < count; ++variant) {
            Vexa::LabelColumns numbered = label;
            numbered.name += variant < 10 ? "_0" + std::to_string(variant) : "_" + std::to_string(variant);
            numbered.pitchShiftCent += variant * VARIANT_PITCH_CENT;
            labels.push_back(std::move(numbered));
        }
    }
}

// Wraps a single file in a bundle of its own.
void EmitSoundBundle(Build& build, const std::string& name, const std::string& file, Bytes bytes) {
    AssetSet bundle;
    bundle.AddFile(file, std::move(bytes));
    EmitBundle(build, "Sound", name, bundle.Zip());
}

/// A table, and a name list of one line that leads to it. Lines of a name list end in CR LF.
void EmitTable(Build& build, const std::string& list, const std::string& table, Bytes bytes) {
    EmitSoundBundle(build, table, table + ".bytes", std::move(bytes));
    EmitSoundBundle(build, list, list + ".txt", table + "\r\n");
}

} // namespace

Bytes SynthesizeClip(const std::string& name, const Source& description) {
    const double step = NumberOr(description, "step", 0.125);
    // The length of a note is a divisor in Render, so it must not be zero.
    if (step <= 0) description.Fail("a step takes time");
    const Line melody = Line::Parse(description.Require("notes"));
    const std::optional<Line> bass =
        description.Find("bass") ? std::optional(Line::Parse(*description.Find("bass"))) : std::nullopt;

    int steps = melody.steps;
    if (bass) steps = std::max(steps, bass->steps);
    // 16 steps of 0.125 s make 88,200 samples. The longer of melody and bass decides, and the beat
    // has no say.
    std::vector<double> mix(size_t(steps * step * SAMPLE_RATE));
    // Catches notes without a single step. A clip of nothing but rests passes and is silent.
    if (mix.empty()) description.Fail("a clip has notes");

    // Seeded from the name, so a renamed clip gets other noise.
    Noise noise(Crc32(name));
    Render(melody, ReadVoice(description), step, noise, mix);
    // The bass has a fixed voice, quieter and duller than the melody; the description sets just
    // its notes.
    if (bass) Render(*bass, {.wave = Wave::triangle, .level = 0.7, .lowpass = 600}, step, noise, mix);
    if (const Source* beat = description.Find("beat")) RenderBeat(*beat, step, noise, mix);

    double peak = 0;
    for (const double value : mix) peak = std::max(peak, std::abs(value));
    // Scales by the measured peak, so the number of voices cannot overload the clip: a peak of 1.6
    // at gain 0.5 gives 0.3125. The limit of 0.9 keeps samples within 16 bits, and the tiny
    // minimum avoids dividing by zero in a silent clip.
    const double gain = std::clamp(NumberOr(description, "gain", 0.5), 0.0, 0.9) / std::max(peak, 1e-9);
    const auto fade = size_t(EDGE_FADE * SAMPLE_RATE);

    std::vector<short> values(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Rises from 0 over the first 132 samples and falls to 0 at the very last one.
        const double edge = std::min({1.0, double(i) / double(fade), double(mix.size() - 1 - i) / double(fade)});
        values[i] = short(std::lround(32767 * gain * edge * mix[i]));
    }
    return WriteWav(values);
}

// Labels take the settings of their category's `labels` entry, and then their own.
std::vector<Vexa::LabelColumns> ReadSoundLabels(const Source& sounds) {
    std::vector<std::string> fighters;
    if (const Source* list = sounds.Find("fighters")) {
        for (const Source& code : list->items) fighters.push_back(code.AsText());
    }
    std::vector<Vexa::LabelColumns> labels;
    for (const Source::Member& group : sounds.Require("labels").members) {
        Vexa::LabelColumns defaults;
        defaults.categoryName = group.key;
        // Starts from the defaults that already hold the category name, so "each" adds to it.
        if (const Source* shared = group.value.Find("each")) defaults = ReadRecord(*shared, defaults);
        for (const Source& item : group.value.Require("sounds").items) AddLabels(item, defaults, fighters, labels);
    }
    return labels;
}

void CompileSounds(Build& build) {
    const fs::path folder = build.GetFolders().source / "sounds";
    if (!fs::exists(folder)) return;

    // Kept beyond the loop, since the labels are checked against its keys below.
    const Source clips = Source::Load(folder / "clips.yaml");
    for (const Source::Member& clip : clips.members) {
        build.Attempt(
            [&] { EmitSoundBundle(build, clip.key, clip.key + ".wav", SynthesizeClip(clip.key, clip.value)); });
    }

    const Source sounds = Source::Load(folder / "tables.yaml");
    EmitTable(build, "MasterNameBinary", "sound_master",
              Vexa::WriteBinaryTable(ReadRecords<Vexa::MasterColumns>(sounds, "masters")));
    EmitTable(build, "CategoryNameBinary", "sound_category",
              Vexa::WriteBinaryTable(ReadRecords<Vexa::CategoryColumns>(sounds, "categories")));

    const std::vector<Vexa::LabelColumns> labels = ReadSoundLabels(sounds);
    // The views point into `labels`, which must stay unchanged while the set is in use.
    std::set<std::string_view> names;
    for (const Vexa::LabelColumns& label : labels) {
        // Compares names after fighters and variants are filled in, so a clip absent for one
        // fighter is found too.
        if (!clips.Find(label.clipName)) sounds.Fail(label.name + ": there is no clip " + label.clipName);
        if (!names.insert(label.name).second) sounds.Fail(label.name + " is there twice");
    }
    EmitTable(build, "LabelNameBinary", "sound_label", Vexa::WriteBinaryTable(labels));
}
