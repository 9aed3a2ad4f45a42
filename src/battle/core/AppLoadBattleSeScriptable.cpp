/*
 * Registers the asset type and binds its one field to the name SE_LIST.
 */
#include "battle/core/AppLoadBattleSeScriptable.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppLoadBattleSeScriptable);

void AppLoadBattleSeScriptable::Describe(Fields<AppLoadBattleSeScriptable>& fields) {
    fields.Add("SE_LIST", &AppLoadBattleSeScriptable::SE_LIST);
}
