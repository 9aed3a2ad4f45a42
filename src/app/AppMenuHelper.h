#pragma once

// The menus' services, all in the namespace AppMenuHelper. A file that needs only one kind may include just that.
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/helper/MenuTexts.h"
