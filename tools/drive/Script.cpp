#include "drive/Script.h"

#include <functional>
#include <iostream>

#include "base/Enum.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Text.h"
#include "drive/Browser.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"

namespace {

constexpr int MAX_INCLUDE_DEPTH = 16;

/// Empty unless every word is a number.
std::optional<std::vector<float>> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : Split(text, " ")) {
        if (word.empty()) continue;
        const std::optional<float> number = ParseFloat(word);
        if (!number || std::abs(*number) > 1e9f) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

/// `required` numbers and perhaps a finger, which is 0 if it is left out.
std::vector<float> ReadWithFinger(std::string_view text, size_t required) {
    std::optional<std::vector<float>> numbers = ParseNumbers(text);
    if (!numbers || numbers->size() < required || numbers->size() > required + 1) {
        throw DriveError(Format("expected {0} numbers, and perhaps a finger", required));
    }
    numbers->resize(required + 1);
    return *numbers;
}

template <class Value>
Value Expect(std::optional<Value> value, const char* problem) {
    if (!value) throw DriveError(problem);
    return *value;
}

void Run(Driver& driver, const std::filesystem::path& script, int depth);

/// What follows the verb. Typed text keeps its spaces, but for the one that ends the verb.
std::string_view Argument(std::string_view line, std::string_view verb) {
    if (verb == "type") return line.size() > verb.size() ? line.substr(verb.size() + 1) : std::string_view();
    return Trim(line.substr(verb.size()));
}

/// "NAME PASSWORD", on the page that the game opens in the browser, once it has: signs in to the name, or with
/// "sign-up" makes it.
void SignIn(Driver& driver, std::string_view rest, bool is_new) {
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) throw DriveError("expected a name and a password");
    DriveBrowser* browser = DriveBrowser::GetInstalled();
    if (!browser) throw DriveError("there is no browser to sign in with");
    driver.WaitUntil([&] { return browser->HasUnanswered(); }, "a page in the browser");
    browser->SignIn(rest.substr(0, space), Trim(rest.substr(space + 1)), is_new);
}

/// Waits until the game opens a page in the browser, and writes its address after "page " for a browser of the
/// system to answer, whose link then comes to the game as any link does.
void HandOverPage(Driver& driver) {
    DriveBrowser* browser = DriveBrowser::GetInstalled();
    if (!browser) throw DriveError("there is no browser to hand a page from");
    driver.WaitUntil([&] { return browser->HasUnanswered(); }, "a page in the browser");
    std::cout << "page " << browser->HandOver() << '\n' << std::flush;
    // A person answers it, so the waits that follow count a window's frames, at its pace.
    driver.keeps_to_the_clock = true;
}

/// The texts between the bars of "TEXT | TEXT...".
std::vector<std::string> SplitAtBars(std::string_view rest) {
    std::vector<std::string> texts;
    for (const std::string& text : Split(rest, "|")) {
        if (!Trim(text).empty()) texts.emplace_back(Trim(text));
    }
    return texts;
}

/// Waits until one of the texts shows, and gives the first of them that does. Each frame of the wait runs `each_frame`.
std::string WaitForAny(Driver& driver, const std::vector<std::string>& texts, std::string_view what,
                       const std::function<void()>& each_frame = {}) {
    std::string seen;
    driver.WaitUntil(
        [&] {
            if (each_frame) each_frame();
            const auto shown = std::ranges::find_if(texts, &Driver::ShowsText);
            if (shown != texts.end()) seen = *shown;
            return shown != texts.end();
        },
        Format("any of \"{0}\"", what));
    return seen;
}

/// "TEXT | TEXT...": waits until one of them shows, and tells the first of them that does.
void WaitAny(Driver& driver, std::string_view rest) {
    const std::vector<std::string> texts = SplitAtBars(rest);
    if (texts.empty()) throw DriveError("expected texts between bars");
    std::cout << "seen " << WaitForAny(driver, texts, rest) << '\n' << std::flush;
}

/// "WIN | LOSS...": the end of a fight that the computer fights for the player, whose outcome is chance. The win goes
/// on; a loss ends the play with FightLost, which names the battle's seed.
void WaitWin(Driver& driver, std::string_view rest) {
    const std::vector<std::string> texts = SplitAtBars(rest);
    if (texts.size() < 2) throw DriveError("expected the win's text, then a loss's, between bars");
    // The result's screen may come after the battle has let its setting go.
    std::optional<int> seed;
    const auto note_seed = [&] {
        if (!driver.probe.battle_seed) return;
        if (const std::optional<int> shown = driver.probe.battle_seed()) seed = shown;
    };
    const std::string seen = WaitForAny(driver, texts, rest, note_seed);
    if (seen == texts.front()) return;
    const std::string which = seed ? Format("seed {0}", *seed) : Format("frame {0}", Clock::GetFrameCount());
    throw FightLost(Format("the fight on Auto was lost (\"{0}\"): {1}", seen, which));
}

void RunVerb(Driver& driver, std::string_view verb, std::string_view rest, const std::filesystem::path& folder,
             int depth) {
    if (verb == "frames") return driver.Frames(Expect(ParseInt(rest), "expected a number of frames"));
    if (verb == "wait-room") return driver.WaitRoom(rest);
    if (verb == "wait-object") return void(driver.WaitObject(rest));
    if (verb == "wait-text") return driver.WaitText(rest);
    if (verb == "wait-no-text") return driver.WaitNoText(rest);
    if (verb == "wait-any") return WaitAny(driver, rest);
    if (verb == "wait-win") return WaitWin(driver, rest);
    if (verb == "tap-nth") {
        // "N NAME": the Nth, from 1, of the objects of that name that a finger could reach, as rows of a list are.
        const size_t space = rest.find(' ');
        const std::optional<int> nth = ParseInt(rest.substr(0, space));
        if (!nth || *nth < 1 || space == std::string_view::npos)
            throw DriveError("expected a number from 1 and a name");
        return driver.Tap(driver.WaitReachable(Trim(rest.substr(space + 1)), static_cast<size_t>(*nth - 1)));
    }
    if (verb == "patience") {
        const int frames = Expect(ParseInt(rest), "expected a number of frames");
        if (frames <= 0) throw DriveError("expected a number of frames above 0");
        driver.default_patience = frames;
        return;
    }
    if (verb == "tap-text") return driver.TapText(rest);
    if (verb == "key") return driver.Key(Expect(ParseEnum<Button>(rest), "expected Escape, Enter or Backspace"));
    if (verb == "type") return driver.Type(rest);
    if (verb == "up") return driver.Up(int(ReadWithFinger(rest, 0)[0]));
    if (verb == "include") return Run(driver, folder / rest, depth + 1);
    if (verb == "long-press") return driver.LongPress(rest);
    if (verb == "sign-in" || verb == "sign-up") return SignIn(driver, rest, verb == "sign-up");
    if (verb == "hand-over-page" && rest.empty()) return HandOverPage(driver);

    if (verb == "tap" || verb == "click") {
        const auto numbers = ParseNumbers(rest);
        const Vector2 position =
            numbers && numbers->size() == 2 ? Vector2{(*numbers)[0], (*numbers)[1]} : driver.WaitReachable(rest);
        verb == "tap" ? driver.Tap(position) : driver.Click(position);
    } else if (verb == "down" || verb == "move") {
        const std::vector<float> numbers = ReadWithFinger(rest, 2);
        (driver.*(verb == "down" ? &Driver::Down : &Driver::Move))({numbers[0], numbers[1]}, int(numbers[2]));
    } else if (verb == "screenshot") {
        if (Screen::IsOpen()) driver.Screenshot(rest);
    } else if (verb == "state" && rest.empty()) {
        const Json state = driver.Dump(Driver::Listing::WithoutObjects);
        std::cout << "state " << state.Dump() << '\n' << std::flush;
    } else if (verb == "dump" && rest.empty()) {
        std::cout << driver.Dump().Dump() << '\n' << std::flush;
    } else if (verb == "dump") {
        if (!WriteFile(std::filesystem::absolute(rest), driver.Dump().Dump(2)))
            throw DriveError("the file cannot be written");
    } else if (const auto game_verb = driver.probe.verbs.find(verb); game_verb != driver.probe.verbs.end()) {
        game_verb->second(driver, rest);
    } else {
        throw DriveError("there is no such verb");
    }
}

void Run(Driver& driver, const std::filesystem::path& script, int depth) {
    const std::optional<Bytes> text = ReadFile(script);
    if (!text) throw DriveError(script.string() + " cannot be read");
    if (depth > MAX_INCLUDE_DEPTH) throw DriveError("the scripts include each other in a circle");

    int number = 0;
    for (const std::string& raw_line : Split(*text, "\n")) {
        ++number;
        const std::string_view line = Trim(raw_line);
        if (line.empty() || line.starts_with('#')) continue;

        const std::string_view verb = line.substr(0, line.find(' '));
        try {
            RunVerb(driver, verb, Argument(line, verb), script.parent_path(), depth);
        } catch (const DriveError& error) {
            // A lost fight stays one, told where in which script it was fought.
            const std::string where = Format("{0}:{1}: {2}: {3}", script.string(), number, line, error.what());
            if (dynamic_cast<const FightLost*>(&error)) throw FightLost(where);
            throw DriveError(where);
        }
    }
}

} // namespace

void RunScript(Driver& driver, const std::filesystem::path& script) {
    Run(driver, script, 0);
}

void RunLine(Driver& driver, std::string_view line, const std::filesystem::path& folder) {
    line = Trim(line);
    if (line.empty() || line.starts_with('#')) return;
    const std::string_view verb = line.substr(0, line.find(' '));
    RunVerb(driver, verb, Argument(line, verb), folder, 0);
}
