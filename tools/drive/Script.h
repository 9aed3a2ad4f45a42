#pragma once

#include <filesystem>

#include "drive/Driver.h"

/// Plays a script of one verb a line; a line that begins with "#" is a comment. Throws DriveError with "file:line: "
/// before the reason.
///
///     frames N            wait-room ROOM          wait-object NAME        wait-text TEXT
///     tap NAME            tap X Y                 tap-text TEXT           key Escape
///     long-press NAME     type TEXT               wait-no-text TEXT
///     down X Y [FINGER]   move X Y [FINGER]       up [FINGER]
///     screenshot FILE     dump [FILE]             include SCRIPT          state
///     wait-any TEXT | TEXT...                      patience FRAMES         tap-nth N NAME
///     wait-win WIN | LOSS...
///     sign-in NAME PASSWORD                        sign-up NAME PASSWORD   hand-over-page
///
/// An include is found beside the script that names it. Without a window, screenshots are passed over. `state` writes
/// the room and the battle as one line of Json, after "state ". `wait-any` writes the first of its texts that shows,
/// after "seen ". `wait-win` waits for the end of a fight whose outcome is chance, such as one that Auto fights
/// against the computer: the first text is the win's, and the play goes on; any other ends it with FightLost, which
/// names the battle's seed. `patience` sets how many frames the waits after it last, 1800 at first. `sign-in` and
/// `sign-up` answer the page that the game opened in the browser, with a Vorpa ID there or one that they make;
/// `hand-over-page` writes its address after "page " and leaves it to a browser of the system.
void RunScript(Driver& driver, const std::filesystem::path& script);

/// One line of a script; an include is found in `folder`. Throws DriveError with the reason.
void RunLine(Driver& driver, std::string_view line, const std::filesystem::path& folder);
