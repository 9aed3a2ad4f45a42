#pragma once

#include <any>
#include <typeinfo>

#include "app/menu/AppScriptBaseMenuBase.h"

/// The matching that the homes of the rank stadium and of a convention's qualifiers show over themselves: a menu from
/// the shared cache on the screen filter's menu panel, stocked under its home, to which it sends its messages. A home
/// holds the matching's object and menu; these steps work on the two.
namespace AppRankedMatchingPanel {

/// Takes the matching of that blueprint from the shared cache, attaches it over the whole screen and stocks it, hidden
/// and without input, under the home. None, with nothing held, when the blueprint or its menu is missing.
Ref<AppScriptBaseMenuExtend> Create(const char* path, Ref<AppScriptBaseMenuExtend> home,
                                    AppScriptBaseMenuBaseExtend::OnSendMessage on_message, Ref<SceneObject>& object);
/// Ends the matching and gives its object back to the shared cache.
void Release(Ref<SceneObject>& object, Ref<AppScriptBaseMenuExtend>& matching);

/// Over the back filter, started afresh, with its input on.
void Show(const Ref<AppScriptBaseMenuExtend>& matching);
/// The filter goes with it, also when there is no matching.
void Hide(const Ref<AppScriptBaseMenuExtend>& matching);

/// Asks the matching, for its home of that type, whether the room may be left: true when it agrees at once or there
/// is none; otherwise its answer comes later, to `on_answer`.
bool AgreesToLeave(const Ref<AppScriptBaseMenuExtend>& matching,
                   AppScriptBaseMenuBaseExtend::OnRevMenuExternalTrans on_answer, const std::type_info& home_type);

} // namespace AppRankedMatchingPanel
