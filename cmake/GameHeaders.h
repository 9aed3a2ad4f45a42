// Precompiled for the game's folders: the standard library, and the headers of the engine, the framework and the
// schema that most files of the game include. An edit of one of these rebuilds most of the game anyway.

#include "StandardHeaders.h"

#include "base/Delegate.h"
#include "base/Enum.h"
#include "base/Json.h"
#include "base/Routine.h"
#include "engine/math/Gradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqSceneObject.h"
#include "framework/object/vqScriptBase.h"
#include "schema/records/Record.h"
#include "schema/sql/SqlDatabase.h"
