#pragma once

/// Steps the game in time with the wall clock, until it quits or the process is asked to end.
void RunWindowLoop();
