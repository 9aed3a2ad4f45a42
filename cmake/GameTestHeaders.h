// Precompiled for the tests that play the game: the test and the game headers, and the harness that most of them start
// the game, its battles and its tables with. Parsed once, it spares each test file some three seconds of its five to
// nine; an edit of the harness rebuilds most of these tests anyway. The local server's harness stays out, as the
// server's names would hide the tests' own helpers of the same names.

#include "GameHeaders.h"
#include "TestHeaders.h"

#include "support/BattleTest.h"
#include "support/FightTest.h"
#include "support/TestClock.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
